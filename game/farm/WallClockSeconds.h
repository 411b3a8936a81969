#pragma once

// The farm's time base: seconds (with fraction) from 0001-01-01 00:00:00 UTC to now, read from
// eng::WallClock so tests can move it. UTC rather than local time, so travelling across time zones
// or a change to or from daylight saving neither pays the farm's kids nor takes from them. Slot 3's
// window and the offline income are stored in this base.
double WallClockSeconds();

namespace wall_clock {

// The first second of the year 10000: a stored time at or past it is damage, not a date.
constexpr double LastPlausibleSeconds = 315537897600.0;

// Whether a stored time can be a real moment of this base (finite, above 0, before the year 10000).
bool IsPlausible(double seconds);

} // namespace wall_clock
