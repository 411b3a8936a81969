// Animation curves and gradients evaluated at times across and outside their keys.

#include "engine/core/Fields.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Gradient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace eng;

namespace {

// Curves and gradients are evaluated at listed times and compared with values worked out by hand.
// Between keys a curve follows a Hermite segment shaped by the key slopes, or a straight line if
// its linear flag is set; outside its keys it holds the nearest end value. The other curve tests
// cover the order of keys, however they arrive, and reading from JSON, where Reflect takes the
// known members and CheckUnknown follows it.
struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

// The Hermite blend from 0 to 1 with flat ends, which EaseInOut is expected to follow:
// Smooth(0.25) = 0.1875 - 0.03125 = 0.15625.
float Smooth(float u) { return 3 * u * u - 2 * u * u * u; }

TEST(AnimationCurve, EvaluatesAcrossAndOutsideItsKeys) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Time 3 is a quarter of the way from 2 to 6, so the value is 10 + 20 · 0.15625 = 13.125.
  const AnimationCurve wide = AnimationCurve::EaseInOut(2, 10, 6, 30);
  const AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 5);
  // A rise with a slope of 2 at both ends and a peak in the middle.
  const AnimationCurve hill({{0, 0, 2, 2}, {1, 1, 0, 0}, {2, 0, -2, -2}});
  // The keys have no slopes; the flag makes the segments straight. At time 2, halfway from 10 down
  // to 0, that gives 5.
  const AnimationCurve straight({{0, 0}, {1, 10}, {3, 0}}, true);
  const CurveCase cases[] = {
      {"ease start", ease, 0.f, 0.f},
      {"ease quarter", ease, 0.25f, Smooth(0.25f)},
      {"ease middle", ease, 0.5f, 0.5f},
      {"ease three quarters", ease, 0.75f, Smooth(0.75f)},
      {"ease end", ease, 1.f, 1.f},
      {"ease before", ease, -3.f, 0.f},
      {"ease after", ease, 9.f, 1.f},
      {"wide quarter", wide, 3.f, 10 + 20 * Smooth(0.25f)},
      {"wide before", wide, 0.f, 10.f},
      {"line middle", line, 1.f, 3.f},
      {"line quarter", line, 0.5f, 2.f},
      {"line after", line, 5.f, 5.f},
      {"hill peak", hill, 1.f, 1.f},
      // Hermite on [0, 1] with slopes 2 and 0: h00·0 + h10·2 + h01·1 + h11·0 at u = 0.5.
      {"hill rising", hill, 0.5f, 0.125f * 2.f + 0.5f},
      {"hill falling mirrors rising", hill, 1.5f, 0.125f * 2.f + 0.5f},
      {"linear flag first segment", straight, 0.5f, 5.f},
      {"linear flag second segment", straight, 2.f, 5.f},
      {"no keys", AnimationCurve(), 0.3f, 0.f},
      {"one key", AnimationCurve::Constant(7.f), 100.f, 7.f},
  };
  for (const CurveCase& c : cases)
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeepsKeysInTimeOrder) {
  // The keys arrive latest first, and the one added next belongs between them, so both the
  // constructor and AddKey have to keep the order.
  AnimationCurve curve({{2, 20}, {0, 0}});
  curve.AddKey({1, 10});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_EQ(curve.Keys()[0].time, 0.f);
  EXPECT_EQ(curve.Keys()[1].time, 1.f);
  EXPECT_EQ(curve.Keys()[2].time, 2.f);
  EXPECT_NEAR(curve.Evaluate(0.f), 0.f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(2.f), 20.f, 1e-6f);
}

TEST(AnimationCurve, ReadsFromDataAndSortsWhatItReads) {
  const auto json = nlohmann::json::parse(R"({"keys": [{"time": 1, "value": 4}, {"time": 0, "value": 2}],
                                              "linear": true})");
  LoadContext context;
  Fields fields(json, context, "Curve");
  AnimationCurve curve;
  curve.Reflect(fields);
  fields.CheckUnknown();
  // Checked apart from the value: an ease with flat ends would also pass through 3 at the middle.
  EXPECT_TRUE(curve.IsLinear());
  EXPECT_NEAR(curve.Evaluate(0.5f), 3.f, 1e-6f);
}

TEST(AnimationCurve, UnknownMemberIsALoadError) {
  // The misspelt member sits inside a key, one level below the curve's own members.
  const auto json = nlohmann::json::parse(R"({"keys": [{"time": 1, "valeu": 4}]})");
  LoadContext context;
  context.file = "Data/Test";
  Fields fields(json, context, "Curve");
  AnimationCurve curve;
  // Both calls are inside the check, as the error may come from either of them.
  EXPECT_THROW(
      {
        curve.Reflect(fields);
        fields.CheckUnknown();
      },
      LoadError);
}

TEST(Gradient, BlendsBetweenKeysAndHoldsTheEnds) {
  const Gradient gradient({{0.f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1.f, {0, 0, 1, 0}}});
  struct Case {
    float time;
    Color expected;
  };
  // Times -1 and 2 lie outside the keys and give the end colours. At 0.75, halfway from green to a
  // see-through blue, alpha blends like the other channels: (1 + 0) / 2 = 0.5.
  for (const Case& c : {Case{-1.f, {1, 0, 0, 1}}, Case{0.25f, {0.5f, 0.5f, 0, 1}}, Case{0.5f, {0, 1, 0, 1}},
                        Case{0.75f, {0, 0.5f, 0.5f, 0.5f}}, Case{2.f, {0, 0, 1, 0}}}) {
    const Color got = gradient.Evaluate(c.time);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.time;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.time;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.time;
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.time;
  }
  EXPECT_EQ(Gradient().Evaluate(0.5f), Color{}) << "an empty gradient leaves colours as they are";
}

} // namespace
