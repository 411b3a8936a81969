#include "engine/core/Log.h"

#include "engine/core/AppInfo.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace eng {

namespace {

std::mutex captureMutex;
std::vector<LogCapture*> captures;

spdlog::logger& Logger() {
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

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
  {
    std::lock_guard lock(captureMutex);
    for (LogCapture* capture : captures)
      capture->lines.push_back({level, std::string(text)});
  }
  Logger().log(ToSpd(level), "{}", text);
}

void Log::SetPrintLevel(LogLevel level) { Logger().set_level(ToSpd(level)); }

LogCapture::LogCapture() {
  std::lock_guard lock(captureMutex);
  captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(captureMutex);
  std::erase(captures, this);
}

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
