#include "engine/platform/AnalyticsBackends.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/WallClock.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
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

// Appends with one write per call on a descriptor opened for appending, so lines from one process
// never interleave. Returns what went wrong, or an empty text.
std::string Append(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return std::strerror(errno);
  std::string problem;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      problem = std::strerror(errno);
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(fd) != 0 && problem.empty())
    problem = std::strerror(errno);
  return problem;
}

// Appends the lines, and logs a failure only when the previous write went through, so a full disk
// does not flood the log. Returns whether the lines were written.
bool AppendLines(const std::filesystem::path& file, std::string_view lines, const char* fileName,
                 bool& failing) {
  const std::string problem = Append(file, lines);
  if (!problem.empty()) {
    if (!failing)
      Log::Error("analytics events cannot be written to {}: {}", fileName, problem);
    failing = true;
    return false;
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
  return AppendLines(File(), Line(name, std::move(values)), FileName, state.failing);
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

void EventLogBackend::ResetForTests() {
  LogBackendState& state = LogState();
  for (PendingCheck& check : state.pending)
    check.result.wait();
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
  if (!AppendLines(File(), lines, FileName, state.failing))
    return false;
  state.buffer.clear();
  return true;
}

size_t EventReportBackend::BufferedCount() { return ReportState().buffer.size(); }

std::filesystem::path EventReportBackend::File() { return InDataFolder(FileName); }

void EventReportBackend::ResetForTests() {
  ReportState().buffer.clear();
  ReportState().failing = false;
}

} // namespace eng
