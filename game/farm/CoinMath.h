#pragma once

#include <cstdint>

// Coin arithmetic of the farm: amounts saturate at the top of the 64-bit range instead of wrapping,
// and a real amount (a product with the multiplier) becomes whole coins by truncation, with NaN and
// negatives as 0 and anything past the range as the largest amount.
namespace coin_math {

uint64_t ToCoins(float amount);
uint64_t ToCoins(double amount);
uint64_t SaturatingAdd(uint64_t a, uint64_t b);
uint64_t SaturatingMul(uint64_t a, uint64_t b);

} // namespace coin_math
