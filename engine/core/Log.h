#pragma once

#include <spdlog/fmt/fmt.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Error };

// The engine's log: one spdlog logger with debug, info and error lines. Game rules that quote a log
// text write it through here, so tests can capture exactly what a player's log would show.
class Log {
public:
  static void Write(LogLevel level, std::string_view text);

  template <typename... Args>
  static void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // The text as one printable line: control characters and bytes that are not UTF-8 are written as
  // escapes (\n, \x1B), whole UTF-8 letters are kept.
  static std::string OneLine(std::string_view text);

  // Lines below this level are not printed (they still reach captures).
  static void SetPrintLevel(LogLevel level);
};

// One captured log line.
struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every log line written while it is alive; tests use it to check the exact texts.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines; }
  // How many captured lines at this level contain the text.
  int Count(LogLevel level, std::string_view text) const;
  bool Contains(std::string_view text) const;
  void Clear() { lines.clear(); }

private:
  friend class Log;
  std::vector<LogLine> lines;
};

} // namespace eng
