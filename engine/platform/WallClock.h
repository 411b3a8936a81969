#pragma once

#include <chrono>
#include <functional>

namespace eng {

// The device's calendar clock in UTC: what "now" means for timers that outlive a session. Frame
// time comes from Time; this is the date. Tests put a clock of their own in its place.
class WallClock {
public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // Replaces the device clock; null goes back to it.
  static void SetSource(std::function<TimePoint()> source);
};

} // namespace eng
