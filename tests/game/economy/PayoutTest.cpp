// The run's payout: the small amounts of the tuning examples, and amounts past what a float holds
// whole, where every coin must still be paid.

#include "game/economy/Payout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The largest balance, 18446744073709551615. Payouts that would pass it stop here instead of
// wrapping around to a small number.
constexpr uint64_t Top = std::numeric_limits<uint64_t>::max();

struct PayoutCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the list and made of
  // letters and digits only.
  const char* name;
  uint64_t found;
  float comboFactor;
  // The combo multiplier is the factor times (value - 1), never below 1. Value 6 at 1.2 gives 6;
  // value 2 at 0.5 gives 0.5 and counts as 1.
  int comboValue;
  float bounceFactor;
  // The bounce factor is multiplied in once per step past the first: step 3 at 1.5 gives 2.25.
  // Unlike the combo it may go below 1, so 0.5 at step 4 turns 1000 coins into 125.
  int bounceStep;
  uint64_t coins;
};

class PayoutTest : public ::testing::TestWithParam<PayoutCase> {};

// The whole product is truncated once, at the end. In BothTruncated, 7 x 1.5 = 10.5 cut to 10
// before the combo would pay 36 and not 37.
TEST_P(PayoutTest, PaysTheExactTruncatedProduct) {
  const PayoutCase& c = GetParam();
  EXPECT_EQ(payout::Coins(c.found, c.comboFactor, c.comboValue, c.bounceFactor, c.bounceStep), c.coins);
}

// The large amounts sit where floating point stops holding each whole number: 2^24 + 1 for a
// float, 2^53 + 1 for a double. Times six, 1.2f taken at its binary value would already add about
// 4 coins to the first. JustBelowSaturation pays the largest multiple of 6 that fits, 3 below Top.
INSTANTIATE_TEST_SUITE_P(
    Cases, PayoutTest,
    ::testing::Values(PayoutCase{"PlainRun", 200, 1.2f, 1, 1.f, 1, 200},
                      PayoutCase{"NoComboYet", 200, 1.2f, 0, 1.f, 1, 200},
                      PayoutCase{"ComboSix", 200, 1.2f, 6, 1.f, 1, 1200},
                      PayoutCase{"ComboTwoStaysAtOne", 200, 1.2f, 2, 1.f, 1, 240},
                      PayoutCase{"ComboBelowOneCountsAsOne", 200, 0.5f, 2, 1.f, 1, 200},
                      PayoutCase{"BounceStepThree", 100, 1.2f, 1, 1.5f, 3, 225},
                      PayoutCase{"BothTruncated", 7, 1.2f, 4, 1.5f, 2, 37}, // 7 x 1.5 x 3.6 = 37.8
                      PayoutCase{"NothingFound", 0, 1.2f, 60, 1.5f, 9, 0},
                      PayoutCase{"PastFloatWhole", (1ull << 24) + 1, 1.2f, 1, 1.f, 1, (1ull << 24) + 1},
                      PayoutCase{"PastFloatWholeTimesSix", (1ull << 24) + 1, 1.2f, 6, 1.f, 1,
                                 ((1ull << 24) + 1) * 6},
                      PayoutCase{"PastDoubleWhole", (1ull << 53) + 1, 1.2f, 1, 1.f, 1, (1ull << 53) + 1},
                      PayoutCase{"PastDoubleWholeTimesOnePointTwo", (1ull << 53) + 1, 1.2f, 2, 1.f, 1,
                                 10'808'639'105'689'191ull},
                      PayoutCase{"LargestBalance", Top, 1.2f, 1, 1.f, 1, Top},
                      PayoutCase{"LargestBalanceTimesAnythingSaturates", Top, 1.2f, 3, 1.5f, 2, Top},
                      PayoutCase{"JustBelowSaturation", Top / 6, 1.2f, 6, 1.f, 1, Top / 6 * 6},
                      PayoutCase{"TenthsOfLargeAmounts", 9'007'199'254'740'993ull, 1.1f, 2, 1.1f, 2,
                                 10'898'711'098'236'601ull},
                      PayoutCase{"ShrinkingBounceFactor", 1000, 1.2f, 1, 0.5f, 4, 125},
                      PayoutCase{"ZeroBounceFactorPaysNothing", 1000, 1.2f, 1, 0.f, 2, 0},
                      // A broken factor reads as 1: combo 5 then pays x4, the bounce factor x1.
                      PayoutCase{"NegativeFactorReadsAsOne", 1000, -3.f, 5, -2.f, 3, 4000},
                      PayoutCase{"NotANumberReadsAsOne", 1000, std::numeric_limits<float>::quiet_NaN(), 5,
                                 std::numeric_limits<float>::infinity(), 3, 4000},
                      PayoutCase{"HugeFactorSaturates", 1, 1.2f, 1, 1e30f, 2, Top},
                      PayoutCase{"HugeStepStaysExactAtOne", 12345, 1.2f, 1, 1.f, 1'000'000, 12345}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return std::string(info.param.name); });

// A factor is held as digits x 10^exponent with no trailing zeros in the digits, so 1.2f becomes
// 12 x 10^-1 and 1e20f becomes 1 x 10^20. The texts show that products stay exact as well: 1.2 x 5
// is "6", not "6.0000002".
TEST(PayoutFactorsTest, FactorsReadAsTheDecimalsTheyWereWrittenAs) {
  EXPECT_EQ(payout::ReadDecimal(1.2f).digits, 12u);
  EXPECT_EQ(payout::ReadDecimal(1.2f).exponent, -1);
  EXPECT_EQ(payout::ReadDecimal(1e20f).digits, 1u);
  EXPECT_EQ(payout::ReadDecimal(1e20f).exponent, 20);
  EXPECT_EQ(payout::ReadDecimal(0.001f).digits, 1u);
  EXPECT_EQ(payout::ReadDecimal(0.001f).exponent, -3);
  EXPECT_EQ(payout::FactorText(payout::ComboMultiplier(1.2f, 6)), "6");
  EXPECT_EQ(payout::FactorText(payout::ComboMultiplier(1.2f, 1)), "1");
  EXPECT_EQ(payout::FactorText(payout::BounceMultiplier(1.5f, 3)), "2.25");
  EXPECT_EQ(payout::FactorText(payout::BounceMultiplier(1.5f, 1)), "1");
}

// Top divides evenly by 3, so Top / 3 triples to Top itself without being cut. One coin more would
// come to 2^64 + 2, which plain uint64_t arithmetic would wrap to 2.
TEST(PayoutFactorsTest, TheTripledPayoutStopsAtTheLargestBalance) {
  EXPECT_EQ(payout::Tripled(1200), 3600u);
  EXPECT_EQ(payout::Tripled(Top / 3), Top / 3 * 3);
  EXPECT_EQ(payout::Tripled(Top / 3 + 1), Top);
}

} // namespace

namespace {

// The exponent is held at 1024, however large the step, which bounds the length of the exact
// numbers. Without that limit a step of 1'000'000 would mean 999'999 multiplications of ever
// longer values.
TEST(PayoutFactorsTest, APathologicalBounceFactorAtTheLargestStepStaysQuickAndExact) {
  // 1e-45 is the smallest float; its 1024th power is worked out whole, and truncates to 0.
  EXPECT_EQ(payout::Coins(std::numeric_limits<uint64_t>::max(), 1.2f, 1, 1e-45f, 1'000'000), 0u);
  // 1.5^1024 x any coin is past the largest balance.
  EXPECT_EQ(payout::Coins(1, 1.2f, 1, 1.5f, 1'000'000), std::numeric_limits<uint64_t>::max());
  // 0.999^1024 = 0.35897...: exact to the coin on a large amount.
  EXPECT_EQ(payout::Coins(1'000'000'000'000ull, 1.2f, 1, 0.999f, payout::MaxBounceStep), 358'971'478'189ull);
}

} // namespace
