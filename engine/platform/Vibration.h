#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// The feel of one vibration, as phones offer them: short taps of three weights, a selection tick,
// and the success, warning and failure patterns.
enum class HapticKind { Light, Medium, Heavy, Selection, Success, Warning, Failure };
std::string_view HapticName(HapticKind kind);

// One vibration that was asked for while vibration was on.
struct VibrationRecord {
  HapticKind kind = HapticKind::Medium;
  double realTime = 0; // Time::RealNow() when it was asked for
  uint64_t frame = 0;  // Time::FrameCount() then
};

// The phone's vibration motor. A desktop has none, so this stand-in keeps the rules the game relies
// on (off means off), writes each vibration to the debug log and remembers it for tests.
class Vibration {
public:
  // The player's setting; on by default.
  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Vibrates once, unless vibration is off. Returns whether it vibrated.
  static bool Vibrate(HapticKind kind = HapticKind::Medium);

  // The latest vibrations, oldest first (only the last 256 are kept).
  static const std::vector<VibrationRecord>& Recorded();
  static void ClearRecorded();
};

} // namespace eng
