/*
 * Turns the platform clock into seconds counted from the year 1, and screens stored values of that
 * base.
 */
#include "game/farm/WallClockSeconds.h"

#include "engine/platform/WallClock.h"

#include <chrono>
#include <cmath>

namespace {

// 719162 days from 0001-01-01 to the system clock's epoch, 1970-01-01.
constexpr double SecondsBeforeEpoch = 62135596800.0;

} // namespace

double WallClockSeconds() {
  const auto sinceEpoch = eng::WallClock::Now().time_since_epoch();
  return SecondsBeforeEpoch + std::chrono::duration<double>(sinceEpoch).count();
}

bool wall_clock::IsPlausible(double seconds) {
  // NaN and infinity fail the first test; zero and the limit itself fail too.
  return std::isfinite(seconds) && seconds > 0.0 && seconds < LastPlausibleSeconds;
}
