#include "engine/platform/AnalyticsBackends.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/WallClock.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <future>
#include <system_error>

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

std::string TimeStamp() {
  const auto now = WallClock::Now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis < 0 ? millis + 1000 : millis));
  return std::string(text, length) + fraction;
}

// One event as its line. Text that is not UTF-8 is written with U+FFFD in place of the bad bytes,
// so every line stays valid JSON.
std::string Line(std::string_view name, Json parameters) {
  Json event;
  event["time"] = TimeStamp();
  event["event"] = std::string(name);
  event["parameters"] = std::move(parameters);
  return event.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Cuts a broken last line (left by a crash in the middle of a write) back to the end of the last
// whole one, so what follows starts on a line of its own. Returns the file's size afterwards, or -1.
off_t MendTail(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return -1;
  off_t end = info.st_size;
  char chunk[4096];
  while (end > 0) {
    const off_t from = end > static_cast<off_t>(sizeof chunk) ? end - static_cast<off_t>(sizeof chunk) : 0;
    const ssize_t got = ::pread(fd, chunk, static_cast<size_t>(end - from), from);
    if (got != end - from)
      return -1;
    const std::string_view text(chunk, static_cast<size_t>(got));
    const size_t lineEnd = text.rfind('\n');
    if (lineEnd != std::string_view::npos) {
      end = from + static_cast<off_t>(lineEnd) + 1;
      break;
    }
    end = from;
  }
  if (end != info.st_size && ::ftruncate(fd, end) != 0)
    return -1;
  return end;
}

// Appends whole lines, with one write per call on a descriptor opened for appending, so lines from
// one process never interleave. A write cut short (a full disk, a file-size limit) is cut back to
// the end of its last whole line: the file never holds a broken line, and `kept` (the bytes of
// `lines` that stay in the file) tells the caller which lines a retry must not write again.
// Returns what went wrong, or an empty text.
std::string Append(const std::filesystem::path& file, std::string_view lines, size_t& kept) {
  kept = 0;
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return std::strerror(errno);
  const off_t start = MendTail(fd);
  if (start < 0) {
    std::string problem = std::strerror(errno);
    ::close(fd);
    return problem;
  }
  std::string problem;
  size_t written = 0;
  while (written < lines.size()) {
    const ssize_t count = ::write(fd, lines.data() + written, lines.size() - written);
    if (count < 0) {
      if (errno == EINTR)
        continue;
      problem = std::strerror(errno);
      break;
    }
    written += static_cast<size_t>(count);
  }
  kept = written;
  if (written < lines.size()) {
    const size_t lineEnd = written == 0 ? std::string_view::npos : lines.rfind('\n', written - 1);
    kept = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    if (kept != written && ::ftruncate(fd, start + static_cast<off_t>(kept)) != 0)
      problem += std::string(", and the broken line stays: ") + std::strerror(errno);
  }
  if (::close(fd) != 0 && problem.empty())
    problem = std::strerror(errno);
  return problem;
}

// Appends the lines, and logs a failure only when the previous write went through, so a full disk
// does not flood the log. Returns whether every line was written; `kept` as for Append.
bool AppendLines(const std::filesystem::path& file, std::string_view lines, const char* fileName,
                 bool& failing, size_t& kept) {
  const std::string problem = Append(file, lines, kept);
  if (!problem.empty()) {
    if (!failing)
      Log::Error("analytics events cannot be written to {}: {}", fileName, problem);
    failing = true;
    return kept == lines.size();
  }
  failing = false;
  return true;
}

std::filesystem::path InDataFolder(const char* name) {
  return std::filesystem::path(DataFolder::Path()) / name;
}

DependencyStatus Classify(int error) {
  return error == EACCES || error == EPERM || error == EROFS ? DependencyStatus::UnavailablePermission
                                                             : DependencyStatus::UnavailableOther;
}

// The check itself; it runs on its own thread and touches nothing shared.
DependencyStatus CheckFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    return Classify(error.value());
  const int fd =
      ::open((folder / EventLogBackend::FileName).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return Classify(errno);
  ::close(fd);
  return DependencyStatus::Available;
}

struct PendingCheck {
  std::future<DependencyStatus> result;
  std::function<void(DependencyStatus)> done;
};

struct LogBackendState {
  std::vector<PendingCheck> pending;
  bool ready = false;
  bool failing = false; // a write failed and was logged; the next success clears it
  AnalyticsApp app{"[DEFAULT]"};
};

LogBackendState& LogState() {
  static LogBackendState state;
  return state;
}

struct ReportBackendState {
  std::deque<std::string> buffer;
  bool failing = false;
};

ReportBackendState& ReportState() {
  static ReportBackendState state;
  return state;
}

const bool registered [[maybe_unused]] =
    Engine::AddSystem(FrameStage::Input, [] { EventLogBackend::DeliverFinishedChecks(); });

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
  case DependencyStatus::Available:
    return "Available";
  case DependencyStatus::UnavailableDisabled:
    return "UnavailableDisabled";
  case DependencyStatus::UnavailableInvalid:
    return "UnavailableInvalid";
  case DependencyStatus::UnavailableMissing:
    return "UnavailableMissing";
  case DependencyStatus::UnavailablePermission:
    return "UnavailablePermission";
  case DependencyStatus::UnavailableUpdating:
    return "UnavailableUpdating";
  case DependencyStatus::UnavailableOther:
    return "UnavailableOther";
  }
  return "UnavailableOther";
}

// ---- the log back end ----

void EventLogBackend::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  const std::filesystem::path folder = DataFolder::Path();
  LogState().pending.push_back(
      {std::async(std::launch::async, [folder] { return CheckFolder(folder); }), std::move(done)});
}

const AnalyticsApp* EventLogBackend::DefaultApp() {
  LogBackendState& state = LogState();
  return state.ready ? &state.app : nullptr;
}

bool EventLogBackend::LogEvent(std::string_view name, const std::vector<EventLogParameter>& parameters) {
  LogBackendState& state = LogState();
  if (!state.ready || name.empty())
    return false;
  Json values = Json::object();
  for (const EventLogParameter& parameter : parameters)
    std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
  size_t kept = 0;
  return AppendLines(File(), Line(name, std::move(values)), FileName, state.failing, kept);
}

std::filesystem::path EventLogBackend::File() { return InDataFolder(FileName); }

void EventLogBackend::DeliverFinishedChecks() {
  LogBackendState& state = LogState();
  // A continuation may start another check; take the finished ones out before running any.
  std::vector<PendingCheck> finished;
  for (auto at = state.pending.begin(); at != state.pending.end();) {
    if (at->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      finished.push_back(std::move(*at));
      at = state.pending.erase(at);
    } else {
      ++at;
    }
  }
  for (PendingCheck& check : finished) {
    const DependencyStatus status = check.result.get();
    if (status == DependencyStatus::Available)
      state.ready = true;
    if (!check.done)
      continue;
    try {
      check.done(status);
    } catch (const std::exception& error) {
      Log::Error("analytics readiness handler failed: {}", error.what());
    }
  }
}

size_t EventLogBackend::PendingChecks() { return LogState().pending.size(); }

void EventLogBackend::WaitForChecks() {
  for (PendingCheck& check : LogState().pending)
    check.result.wait();
}

void EventLogBackend::ResetForTests() {
  LogBackendState& state = LogState();
  WaitForChecks();
  state.pending.clear();
  state.ready = false;
  state.failing = false;
}

// ---- the report back end ----

void EventReportBackend::ReportEvent(std::string_view name, const ReportParameters& parameters) {
  Json values = Json::object();
  for (const auto& [key, value] : parameters)
    std::visit([&, &key = key](const auto& v) { values[key] = v; }, value);
  ReportBackendState& state = ReportState();
  if (state.buffer.size() >= MaxBuffered)
    state.buffer.pop_front();
  state.buffer.push_back(Line(name, std::move(values)));
}

bool EventReportBackend::SendBufferedEvents() {
  ReportBackendState& state = ReportState();
  if (state.buffer.empty())
    return true;
  std::string lines;
  for (const std::string& line : state.buffer)
    lines += line;
  size_t kept = 0;
  const bool whole = AppendLines(File(), lines, FileName, state.failing, kept);
  // The lines that reached the file leave the buffer, so the next try does not write them twice.
  while (!state.buffer.empty() && state.buffer.front().size() <= kept) {
    kept -= state.buffer.front().size();
    state.buffer.pop_front();
  }
  return whole;
}

size_t EventReportBackend::BufferedCount() { return ReportState().buffer.size(); }

std::filesystem::path EventReportBackend::File() { return InDataFolder(FileName); }

void EventReportBackend::ResetForTests() {
  ReportState().buffer.clear();
  ReportState().failing = false;
}

} // namespace eng
