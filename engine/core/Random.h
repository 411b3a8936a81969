#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one source of randomness for the whole game. Seeded by --seed (or by the clock in play), so
// a seeded headless run repeats bit for bit. The ranges are computed here from raw 64-bit draws,
// not through std distributions, whose results differ between standard libraries.
class Random {
public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();

  // A float in [a, b], both ends included.
  static float Range(float a, float b);
  // An integer in [a, b), the upper end excluded; a when b <= a.
  static int Range(int a, int b);
  // A float in [0, 1].
  static float Value();
  // A raw 64-bit draw.
  static uint64_t Next();

private:
  static std::mt19937_64& Engine();
};

} // namespace eng
