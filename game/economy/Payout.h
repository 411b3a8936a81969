#pragma once

#include <cstdint>
#include <string>

// The coins a finished run pays out: the coins found, times the bounce upgrade's factor, times the
// combo's factor, truncated toward zero. Plain arithmetic, so the completion view, the built-in
// player and the tests compute it the same way.
//
// The tuning factors are floats, but a designer writes them as decimals ("1.2"), so each is read
// back as the shortest decimal that gives the same float, and the product is taken in exact
// integer arithmetic. A float product would lose whole coins past 2^24; this one is exact for every
// balance a wallet can hold, and stops at the largest one instead of wrapping.
namespace payout {

// A factor as the decimal it was written as: digits x 10^exponent.
struct Decimal {
  uint64_t digits = 1;
  int exponent = 0;
};

// Bounce steps past this one pay as this one (the exact power of the factor stays small enough to
// work out in a moment).
constexpr int MaxBounceStep = 1025;

// The shortest decimal that reads back as `value`. A factor that is not a finite number at or above
// 0 reads as 1: a broken tuning value pays the plain coins rather than none or all.
Decimal ReadDecimal(float value);

// The combo's factor: the larger of 1 and comboFactor x (comboValue - 1).
double ComboMultiplier(float comboFactor, int comboValue);
// The bounce upgrade's factor: bounceFactor to the power (step - 1); 1 at step 1 or below.
double BounceMultiplier(float bounceFactor, int bounceStep);

// found x bounce factor x combo factor, truncated toward zero, held at the largest uint64.
uint64_t Coins(uint64_t found, float comboFactor, int comboValue, float bounceFactor, int bounceStep);

// Three times a payout (the skiper or rewarded-ad collect), held at the largest uint64.
uint64_t Tripled(uint64_t coins);

// A factor as the log shows it: the float's own shortest text ("1.2", "6", "2.25").
std::string FactorText(double factor);

// The bought step of the bounce upgrade: the scene's bounce improvement, else the saved step.
int BounceImprovementStep();

} // namespace payout
