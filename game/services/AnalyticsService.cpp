/*
 * Delivers events to two analytics back ends, of which only the custom-event one waits for a
 * dependency check. Waking starts that check, and its callback stores the application pointer that
 * CustomEvent tests before doing any work. The window name comes from a replaceable callback
 * shared by the whole process, so this code needs no knowledge of the window manager. Both sending
 * paths catch standard exceptions and log them under the event's name.
 */
#include "game/services/AnalyticsService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"

#include <algorithm>
#include <type_traits>

ENG_REGISTER_COMPONENT(AnalyticsService);

// The game master's parameter map goes to the report back end as it is, without a copy.
static_assert(std::is_same_v<EventParameters, eng::ReportParameters>);

namespace {

// A function-local static is built on first use, so a source can be installed even while other
// statics are still being initialised.
AnalyticsService::WindowNameSource& WindowSource() {
  static AnalyticsService::WindowNameSource source;
  return source;
}

std::string ActiveWindowName() {
  const std::string name = WindowSource() ? WindowSource()() : std::string();
  return name.empty() ? "None" : name;
}

} // namespace

void AnalyticsService::OnAwaken() {
  ZK_SingletonMono::OnAwaken();
  // The check may answer after this object is gone; the reference then tests false and the
  // callback stops before touching a member.
  eng::Ref<AnalyticsService> self = this;
  eng::EventLogBackend::CheckAndFixDependencies([self](eng::DependencyStatus status) {
    if (!self)
      return;
    if (status != eng::DependencyStatus::Available) {
      eng::Log::Error("Could not resolve all analytics dependencies: {}", eng::DependencyStatusName(status));
      return;
    }
    self->_instanceReference = eng::EventLogBackend::DefaultApp();
  });
}

void AnalyticsService::CustomEvent(const std::string& a, const std::vector<Parameter>* param) {
  if (!_instanceReference)
    return;
  try {
    std::vector<Parameter> parameters{{"Scene", eng::Engine::ActiveSceneName()},
                                      {"Window", ActiveWindowName()}};
    if (param)
      parameters.insert(parameters.end(), param->begin(), param->end());
    std::string name = a;
    // Only the copy changes: "level start" is sent as "level_start", while the error log below
    // keeps the caller's spelling.
    std::replace(name.begin(), name.end(), ' ', '_');
    eng::EventLogBackend::LogEvent(name, parameters);
  } catch (const std::exception& error) {
    eng::Log::Error("analytics event {} not sent: {}", a, error.what());
  }
}

std::vector<AnalyticsService::Parameter> AnalyticsService::ToParameters(const EventParameters& parameters) {
  std::vector<Parameter> converted;
  converted.reserve(parameters.size());
  for (const auto& [name, value] : parameters) {
    // A double is what remains for the last branch, and std::to_string gives it six decimals: 2.5
    // becomes "2.500000".
    if (const auto* text = std::get_if<std::string>(&value))
      converted.emplace_back(name, *text);
    else if (const auto* whole = std::get_if<int64_t>(&value))
      converted.emplace_back(name, *whole);
    else if (const auto* flag = std::get_if<bool>(&value))
      converted.emplace_back(name, static_cast<int64_t>(*flag ? 1 : 0));
    else
      converted.emplace_back(name, std::to_string(std::get<double>(value)));
  }
  return converted;
}

void AnalyticsService::SendGameEvent(const std::string& a, const EventParameters& dic) {
  try {
    eng::EventReportBackend::ReportEvent(a, dic);
    eng::EventReportBackend::SendBufferedEvents();
  } catch (const std::exception& error) {
    eng::Log::Error("game event {} not sent: {}", a, error.what());
  }
}

AnalyticsService::WindowNameSource AnalyticsService::SetWindowNameSource(WindowNameSource source) {
  // The moved-from function is in an unspecified state until the next line assigns it, so the two
  // steps belong together.
  WindowNameSource previous = std::move(WindowSource());
  WindowSource() = std::move(source);
  return previous;
}
