#pragma once

#include "game/base/SingletonMono.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

// A failed network-time query: the server could not be reached, or its "date" header is missing
// or malformed.
class NetTimeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The game's clock and time-scale keeper: the current UTC time, refreshed once per real second;
// the time scale, re-applied at every frame; pause and slow motion; a frame-rate meter; callbacks
// delayed on the game or the real clock; and a one-shot network-time query. One per process,
// kept across scene loads.
class ZK_TimeManager : public ZK_SingletonMono<ZK_TimeManager> {
  ENG_TYPE(ZK_TimeManager)
public:
  using DateTime = std::chrono::system_clock::time_point; // always UTC

  // At or below this many frames per second the game counts as struggling.
  static constexpr int CriticalFps = 10;

  void Reflect(eng::Fields& fields) override;

  // The device's UTC time, refreshed once per real second and at once on resume.
  DateTime Now() const { return _now; }
  // Now as Unix seconds, refreshed once per real second (it keeps counting while paused).
  int64_t NowUnixSeconds() const { return _nowUnixSeconds; }

  // The average frame rate over the last measuring window.
  float CurrentFps() const { return _currentFps; }
  bool IsFpsCritical() const { return _currentFps <= CriticalFps; }

  // The time scale to apply from the start of the next frame on.
  void SetTimeScale(float a) { _currentTimeScale = a; }
  // The run's speed: the game clock runs v times real time and the fixed physics step grows with
  // it (a fast shot costs no extra steps). Applied at once and held by every later frame. The one
  // place in the game that changes the time scale and the step together.
  void SetRunSpeed(float v);
  // Stops the game's time (scale 0) or restores the scale taken at creation; either way the fixed
  // physics step goes back to its value at creation and any slow motion ends.
  void SetPause(bool pause);
  // Slows the game to timeScale for `time` real seconds, unless timeScale is not positive or the
  // game is paused. The next frame re-applies the scale set with SetTimeScale, so a slow motion
  // outlasts its first frame only when the caller sets that scale too.
  void SlowMo(float time, float timeScale);

  // Runs an action once after `time` seconds of game time (standing still while paused), or of
  // real time (unaffected by pause and time scale).
  void ScaledTweenDelay(float time, std::function<void()> action);
  void UnscaledTweenDelay(float time, std::function<void()> action);

  // The time of the server configured in "Data/ZK_NetTimeSettings", from the "date" header of its
  // answer to a GET of its root, as local time. Blocks the calling thread up to the configured
  // time limit; throws NetTimeError when the server cannot be reached or the header is missing or
  // malformed. Nothing in the game calls it during play.
  static std::chrono::local_seconds GetNetTime();
  // An HTTP date in exactly the form "ddd, dd MMM yyyy HH:mm:ss 'GMT'" (English day and month
  // names, the day name matching the date), as UTC; nothing for any other text.
  static std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text);

  void Update() override;
  void OnApplicationPause(bool paused) override;

protected:
  // Replaces the base's move to the top of the scene: takes the clock and the engine's time
  // settings at once, so Now is valid from the first call.
  void OnAwaken() override;

private:
  // One frame's work: time scale, clock refresh, slow motion, frame-rate meter.
  void Tick();

  DateTime _now{};
  float _currentFps = 0;
  int64_t _nowUnixSeconds = 0;
  float _startTimeScale = 1;            // restored by SetPause(false); taken at creation
  float _unscaledSecondsTimerValue = 0; // real seconds to the next clock refresh
  float _slowMoTimer = 0;               // real seconds of slow motion left; 0 when none
  float _physicDelta = 0.02f;           // the fixed physics step at creation, seconds
  float _currentTimeScale = 1;          // applied to the engine at the start of every frame

  float updateInterval = 0.5f; // the frame-rate meter's window, seconds of game time
  float accum = 0;             // sum of the window's instant frame rates
  int frames = 0;              // frames in the window
  float timeleft = 0.5f;       // game seconds left in the window
};
