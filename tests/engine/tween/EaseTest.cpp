/*
 * Pins down eng::Evaluate from two sides. One test walks the curves from Linear to InOutBounce and
 * compares their end values exactly, while a parameterised suite checks one inner point of
 * selected curves within a small tolerance. Both are needed, since swapped curves would still
 * share the same ends.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using eng::Ease;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // A tween must land on its end value exactly, whatever its curve.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    // The cast walks the enum by number, so a curve takes part only while its enumerator lies from
    // Linear to InOutBounce.
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(eng::Evaluate(ease, 0.f), 0.f) << "ease " << i;
    EXPECT_EQ(eng::Evaluate(ease, 1.f), 1.f) << "ease " << i;
    // A frame can overshoot the end of a tween, so a time past 1 has to hold the end value.
    EXPECT_EQ(eng::Evaluate(ease, 1.5f), 1.f) << "ease " << i << " past the end";
  }
}

struct EaseCase {
  const char* name;
  Ease ease;
  float t;
  // May lie outside 0 to 1: halfway, InBack is about -0.088 and OutBack about 1.088.
  float expected;
};

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, FollowsItsNamedCurve) {
  EXPECT_NEAR(eng::Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f);
}

// Values worked out by hand from Penner's formulas, so a curve wired to the wrong name shows.
INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25f, 0.25f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{"InSine", Ease::InSine, 0.5f, 0.2928932f},
                                           EaseCase{"OutSine", Ease::OutSine, 0.5f, 0.7071068f},
                                           EaseCase{"InOutSine", Ease::InOutSine, 0.25f, 0.1464466f},
                                           EaseCase{"InCubic", Ease::InCubic, 0.5f, 0.125f},
                                           EaseCase{"OutCubic", Ease::OutCubic, 0.5f, 0.875f},
                                           EaseCase{"InQuart", Ease::InQuart, 0.5f, 0.0625f},
                                           EaseCase{"OutQuint", Ease::OutQuint, 0.5f, 0.96875f},
                                           EaseCase{"InExpo", Ease::InExpo, 0.5f, 0.03125f},
                                           EaseCase{"InCirc", Ease::InCirc, 0.5f, 0.1339746f},
                                           EaseCase{"InBack", Ease::InBack, 0.5f, -0.0876975f},
                                           EaseCase{"OutBack", Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{"OutBounce", Ease::OutBounce, 0.5f, 0.765625f}),
                         [](const ::testing::TestParamInfo<EaseCase>& info) {
                           // Becomes part of the test's name, so each must be unique and made of
                           // letters, digits or underscores.
                           return std::string(info.param.name);
                         });

} // namespace
