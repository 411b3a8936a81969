/*
 * Cleans log messages into single lines and delivers them to two places: each registered
 * LogCapture and a spdlog logger on stderr. Write runs the text through OneLine first, so both
 * receive the same escaped form. The print level filters only stderr; captures record messages of
 * every level.
 */
#include "engine/core/Log.h"

#include "engine/core/AppInfo.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace eng {

namespace {

// Guards the list of captures and the lines Write appends to them.
std::mutex captureMutex;
std::vector<LogCapture*> captures;

spdlog::logger& Logger() {
  // Built on first use, so the application name is read at that moment and later changes to it
  // have no effect here.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto made = std::make_shared<spdlog::logger>(AppInfo::Get().name, sink);
    made->set_pattern("[%l] %v");
    made->set_level(spdlog::level::info);
    return made;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
  case LogLevel::Debug:
    return spdlog::level::debug;
  case LogLevel::Info:
    return spdlog::level::info;
  case LogLevel::Error:
    return spdlog::level::err;
  }
  return spdlog::level::info;
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
size_t Utf8Length(std::string_view text) {
  // The cast matters where char is signed, since bytes from 0x80 up would compare as negative. The
  // text must not be empty.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (length == 0 || text.size() < length)
    return 0;
  for (size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80)
      return 0;
  // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
  if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
      (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
    return 0;
  return length;
}

} // namespace

// The bytes 61 0A FF become a\n\xFF. Backslashes are not escaped, so the result cannot be turned
// back into the original with certainty.
std::string Log::OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7F) {
      line += static_cast<char>(c);
      ++at;
    } else if (const size_t length = c >= 0x80 ? Utf8Length(text.substr(at)) : 0; length > 0) {
      line.append(text.substr(at, length));
      at += length;
    } else {
      line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : fmt::format("\\x{:02X}", c);
      // Only one byte is skipped, so text after a broken sequence survives: E2 41 becomes \xE2A.
      ++at;
    }
  }
  return line;
}

void Log::Write(LogLevel level, std::string_view text) {
  // Messages quote names, paths and links from outside; one of them must not be able to split a
  // line, forge one, or put bytes on the terminal that are not text.
  const std::string line = OneLine(text);
  {
    std::lock_guard lock(captureMutex);
    for (LogCapture* capture : captures)
      capture->lines.push_back({level, line});
  }
  // The line is passed as an argument, not as the format, so braces in a message are printed as
  // they are.
  Logger().log(ToSpd(level), "{}", line);
}

void Log::SetPrintLevel(LogLevel level) { Logger().set_level(ToSpd(level)); }

LogCapture::LogCapture() {
  std::lock_guard lock(captureMutex);
  captures.push_back(this);
}

// The list holds plain addresses, so the entry must go before the object does.
LogCapture::~LogCapture() {
  std::lock_guard lock(captureMutex);
  std::erase(captures, this);
}

// Searches the escaped text: a line break in the message has to be looked for as a backslash and
// an n.
int LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  }));
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

} // namespace eng
