#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// The two analytics back ends the game reports to. Nothing leaves the machine: each appends its
// events as JSON lines to its own file in the data folder, one object per line:
//   {"time": "2024-05-01T12:00:00.250Z", "event": "level_start", "parameters": {"try": 3}}
// Only whole lines stay in a file: a write cut short (a full disk) is cut back to its last whole
// line, and a broken last line left by a crash is cut away before the next write.

// Whether the log back end can run here, as its dependency check reports it.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

// The application handle the log back end hands out once its dependencies check out.
struct AnalyticsApp {
  std::string name;
};

// One named parameter of a logged event: text or a whole number.
struct EventLogParameter {
  EventLogParameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
  EventLogParameter(std::string name, const char* value) : name(std::move(name)), value(std::string(value)) {}
  template <std::integral Integer>
  EventLogParameter(std::string name, Integer value)
      : name(std::move(name)), value(static_cast<int64_t>(value)) {}

  std::string name;
  std::variant<std::string, int64_t> value;
};

// The first back end: events with named text or integer parameters, usable only after an
// asynchronous dependency check has succeeded. Its file is "analytics-a.jsonl".
class EventLogBackend {
public:
  static constexpr const char* FileName = "analytics-a.jsonl";

  // Checks, and where it can fixes, what the back end needs (a writable data folder and its file)
  // on a background thread. `done` runs on the main thread at the start of a later frame, after
  // DefaultApp() has been set when the status is Available.
  static void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  // The default application once a check has succeeded, else null.
  static const AnalyticsApp* DefaultApp();
  // Appends one event, parameters in their order (a repeated name keeps its first place and its
  // last value). False, and nothing written, before a successful check or when the write fails.
  static bool LogEvent(std::string_view name, const std::vector<EventLogParameter>& parameters);
  // The file in the current data folder.
  static std::filesystem::path File();

  // Runs the continuations of the checks that have finished; the engine calls it every frame.
  static void DeliverFinishedChecks();
  // How many checks are still out.
  static size_t PendingChecks();
  // Waits until every check still out has finished (their continuations stay queued). The quit
  // steps call it: a check touches the data folder, which its owner may remove right after.
  static void WaitForChecks();
  // Waits for the checks still out, drops their continuations and forgets readiness (tests).
  static void ResetForTests();
};

// One value of a reported event's parameter map.
using ReportValue = std::variant<bool, int64_t, double, std::string>;
using ReportParameters = std::map<std::string, ReportValue>;

// The second back end: events with a parameter map, kept in a buffer until it is sent. Its file
// is "analytics-b.jsonl".
class EventReportBackend {
public:
  static constexpr const char* FileName = "analytics-b.jsonl";
  // Events kept while the file cannot be written; older ones are dropped beyond this.
  static constexpr size_t MaxBuffered = 1000;

  // Adds an event to the buffer, stamped with the time it was reported.
  static void ReportEvent(std::string_view name, const ReportParameters& parameters);
  // Writes the buffered events to the file now. On failure the events that did not reach the file
  // stay buffered for the next try; those that did leave the buffer, so none is written twice.
  static bool SendBufferedEvents();
  static size_t BufferedCount();
  static std::filesystem::path File();
  // Forgets the buffer (tests).
  static void ResetForTests();
};

} // namespace eng
