/*
 * Keeps the on/off setting and a capped history of accepted vibrations in one function-local
 * static that every Vibration call shares. While the setting is off, a request returns before it
 * is logged or recorded.
 */
#include "engine/platform/Vibration.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {

constexpr size_t KeptRecords = 256; // enough for any test; a long session must not grow without end

struct Motor {
  bool enabled = true;
  std::vector<VibrationRecord> recorded;
};

Motor& TheMotor() {
  static Motor motor;
  return motor;
}

} // namespace

std::string_view HapticName(HapticKind kind) {
  switch (kind) {
  case HapticKind::Light:
    return "Light";
  case HapticKind::Medium:
    return "Medium";
  case HapticKind::Heavy:
    return "Heavy";
  case HapticKind::Selection:
    return "Selection";
  case HapticKind::Success:
    return "Success";
  case HapticKind::Warning:
    return "Warning";
  case HapticKind::Failure:
    return "Failure";
  }
  return "Unknown";
}

bool Vibration::Enabled() { return TheMotor().enabled; }

void Vibration::SetEnabled(bool enabled) { TheMotor().enabled = enabled; }

bool Vibration::Vibrate(HapticKind kind) {
  Motor& motor = TheMotor();
  if (!motor.enabled)
    return false;
  // Dropping the front entry before the append keeps the oldest-first order: with 256 held, one
  // goes, one comes, and the size stays 256.
  if (motor.recorded.size() >= KeptRecords)
    motor.recorded.erase(motor.recorded.begin());
  motor.recorded.push_back({kind, Time::RealNow(), Time::FrameCount()});
  Log::Debug("vibrate: {}", HapticName(kind));
  return true;
}

// Hands out the live list, so a later Vibrate or ClearRecorded changes what the caller sees.
const std::vector<VibrationRecord>& Vibration::Recorded() { return TheMotor().recorded; }

void Vibration::ClearRecorded() { TheMotor().recorded.clear(); }

} // namespace eng
