#pragma once

#include <cstdint>

namespace eng {

// The game's clocks. Game time is scaled by the time scale; real time is not. Both advance only
// when the engine steps a frame, by the length the host gives it: measured in play, exact in tests
// and headless runs, so a seeded run repeats bit for bit.
class Time {
public:
  // Seconds of game time since start-up, and the length of this frame in game seconds. Inside a
  // physics step Delta() is the fixed step.
  static double Now();
  static float Delta();
  // Unscaled seconds since start-up, and the unscaled length of this frame.
  static double RealNow();
  static float RealDelta();

  static float Scale();
  static void SetScale(float scale);
  // Seconds of game time per physics step.
  static float FixedStep();
  static void SetFixedStep(float seconds);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static uint64_t FrameCount();
  static bool InFixedStep();

private:
  friend class Engine;
  static void Reset();
  static void BeginFrame(double realSeconds);
  static void SetInFixedStep(bool inside);
  static void AdvanceFixed(double gameSeconds);
};

} // namespace eng
