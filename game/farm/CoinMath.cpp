/*
 * Keeps coin sums, products and conversions inside the 64-bit range by testing against the limit
 * before computing.
 */
#include "game/farm/CoinMath.h"

#include <limits>

namespace {

constexpr uint64_t Top = std::numeric_limits<uint64_t>::max();
// Top has no exact double, so the range test uses the power of two just above it.
constexpr double TwoTo64 = 18446744073709551616.0;

} // namespace

uint64_t coin_math::ToCoins(float amount) { return ToCoins(static_cast<double>(amount)); }

uint64_t coin_math::ToCoins(double amount) {
  // Written so that NaN fails the first test.
  if (!(amount > 0.0))
    return 0;
  if (amount >= TwoTo64)
    return Top;
  return static_cast<uint64_t>(amount);
}

uint64_t coin_math::SaturatingAdd(uint64_t a, uint64_t b) { return b > Top - a ? Top : a + b; }

uint64_t coin_math::SaturatingMul(uint64_t a, uint64_t b) {
  if (a == 0 || b == 0)
    return 0;
  return a > Top / b ? Top : a * b;
}
