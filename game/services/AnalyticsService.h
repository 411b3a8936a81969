#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/AnalyticsBackends.h"
#include "game/base/SingletonMono.h"
#include "game/services/EventParameters.h"

#include <functional>
#include <string>
#include <vector>

// The game's reporter to analytics, over two paths. The custom-event path adds the current scene
// and window to every event and delivers only once its back end has checked out; the game-event
// path behind ZK_GameMaster::SendEvent passes events on unchanged and sends them at once. One per
// process, kept across scene loads.
class AnalyticsService : public ZK_SingletonMono<AnalyticsService> {
  ENG_TYPE(AnalyticsService)
public:
  // A custom-event parameter: a name with a text or a 64-bit integer value.
  using Parameter = eng::EventLogParameter;

  // Made bare ("AnalyticsService"): the service has no template.
  static std::string TemplatePath() { return {}; }

  // The custom-event path. Sends "Scene" and "Window" first, then the caller's parameters in their
  // order (param may be null), under the name with every space turned into "_". Until the back end
  // is ready events are dropped silently; a failure is logged, never thrown.
  void CustomEvent(const std::string& a, const std::vector<Parameter>* param = nullptr);
  void CustomEvent(const std::string& a, const std::vector<Parameter>& param) { CustomEvent(a, &param); }
  // The back end's dependency check succeeded, so custom events are delivered.
  bool IsReady() const { return _instanceReference != nullptr; }

  // A game event's parameter map in the custom-event shape, in the map's order: text stays text,
  // whole numbers and true/false become integers, other numbers become text.
  static std::vector<Parameter> ToParameters(const EventParameters& parameters);

  // The game-event path: hands the name and the map unchanged to the report back end and sends its
  // buffer at once.
  static void SendGameEvent(const std::string& a, const EventParameters& dic);

  // Where "Window" comes from: the name of the active window's object, or empty text when no window
  // is open ("None" is sent then). The window manager installs its source; without one every event
  // says "None". Returns the source it replaces.
  using WindowNameSource = std::function<std::string()>;
  static WindowNameSource SetWindowNameSource(WindowNameSource source);

private:
  // Starts the back end's dependency check, once, on the kept instance.
  void OnAwaken() override;

  const eng::AnalyticsApp* _instanceReference = nullptr; // the back end's application; null until ready
};
