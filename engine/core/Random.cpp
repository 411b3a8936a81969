/*
 * Draws every number from one shared generator, so results depend on the last seed and the order
 * of calls.
 */
#include "engine/core/Random.h"

namespace eng {

namespace {
uint64_t currentSeed = 0x5eed;
}

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(currentSeed);
  return engine;
}

void Random::Seed(uint64_t seed) {
  currentSeed = seed;
  Engine().seed(seed);
}

uint64_t Random::CurrentSeed() { return currentSeed; }

uint64_t Random::Next() { return Engine()(); }

float Random::Value() {
  // 24 bits give every float step of [0, 1] with 1 itself reachable.
  const uint64_t bits = Next() >> 40;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int a, int b) {
  if (b <= a)
    return a;
  // Subtracting in 64 bits keeps the span right where b - a would overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every integer equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // The limit is a multiple of span; draws from it upwards would favour the low remainders.
  uint64_t draw = Next();
  while (draw >= limit)
    draw = Next();
  return static_cast<int>(a + static_cast<int64_t>(draw % span));
}

} // namespace eng
