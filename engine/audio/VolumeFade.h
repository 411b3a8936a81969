#pragma once

#include <cstdint>
#include <functional>

namespace eng {

// Which clock a timed sound change counts.
enum class AudioClock {
  Game, // scaled game time: stands still while the game is paused (time scale 0)
  Real, // unscaled time
};

// A linear change of an emitter's volume from one value to another over a number of seconds,
// with something to do once it arrives. An emitter runs at most one at a time.
class VolumeFade {
public:
  // Identifies one fade, so a caller can stop the fade it started without stopping a later one.
  using Id = uint64_t;

  Id id = 0;
  float from = 0;
  float to = 0;
  double start = 0;   // on the fade's clock
  double seconds = 0; // 0 or less: arrives at the first frame it is stepped
  AudioClock clock = AudioClock::Game;
  std::function<void()> onComplete;

  // The volume at a time on the fade's clock, and whether the fade has arrived by then.
  float ValueAt(double now) const {
    if (Arrived(now))
      return to;
    const double t = (now - start) / seconds;
    return from + static_cast<float>(t) * (to - from);
  }
  bool Arrived(double now) const { return seconds <= 0 || now - start >= seconds; }
};

} // namespace eng
