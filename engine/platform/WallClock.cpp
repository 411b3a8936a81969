/*
 * Answers each time query from a replaceable source held in a function-local static, or from the
 * system clock while that is empty.
 */
#include "engine/platform/WallClock.h"

namespace eng {

namespace {

std::function<WallClock::TimePoint()>& Source() {
  static std::function<WallClock::TimePoint()> source;
  return source;
}

} // namespace

WallClock::TimePoint WallClock::Now() { return Source() ? Source()() : std::chrono::system_clock::now(); }

void WallClock::SetSource(std::function<TimePoint()> source) { Source() = std::move(source); }

} // namespace eng
