// Single tweens on the virtual clock: values along the way, delays, loops, clocks, targets that go
// away, kills, transform tweens, shakes, and the engine's reset.

#include "TweenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tween;
using eng::TweenClock;
using eng::Vec3;

// A float tweened through a getter and a setter, with every value the setter was given.
struct Value {
  float now = 0;
  // The number of entries shows whether a tween still runs, even where the value itself would not
  // change.
  std::vector<float> written;
  // The closures keep this object's address, so a Value must not move or go away while its tween
  // can still run. The ease set here is only a default; a caller can chain another SetEase.
  Tween To(float end, float duration) {
    return Tween::To([this] { return now; },
                     [this](float v) {
                       now = v;
                       written.push_back(v);
                     },
                     end, duration)
        .SetEase(Ease::Linear);
  }
};

// The direction a rotation turns the x axis to, which tells rotations apart whatever their sign.
Vec3 Turned(const eng::Quat& rotation) { return rotation * Vec3{1, 0, 0}; }

// Degrees of turn between two rotations.
float DegreesBetween(const eng::Quat& a, const eng::Quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
  // push the dot product just above 1, where acos would give NaN, so it is capped.
  const float cosine = std::min(1.f, std::abs(glm::dot(a, b)));
  // The dot product is the cosine of half the angle, so the result is doubled.
  return glm::degrees(2.f * std::acos(cosine));
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, FloatFollowsItsCurveAndCompletesOnce) {
  Value value;
  int completed = 0;
  Tween tween = value.To(10, 1).OnComplete([&] { ++completed; });
  const float expected[] = {2.5f, 5.f, 7.5f, 10.f};
  for (float at : expected) {
    // Checked before each step, so completion may not come earlier than the frame that reaches 10.
    EXPECT_EQ(completed, 0);
    Quarters(1);
    EXPECT_FLOAT_EQ(value.now, at);
  }
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
  Quarters(4);
  EXPECT_EQ(completed, 1);
  // One write per frame of the tween's second; the four further frames add none.
  EXPECT_EQ(value.written.size(), 4u);
}

TEST_F(TweenTest, EaseShapesTheWayNotTheEnd) {
  Value value;
  value.To(1, 1).SetEase(Ease::OutQuad);
  // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, and the end value is the same as without it.
  Quarters(2);
  EXPECT_FLOAT_EQ(value.now, 0.75f);
  Quarters(2);
  EXPECT_FLOAT_EQ(value.now, 1.f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItIsOver) {
  Value value;
  value.To(10, 1).SetDelay(0.5f);
  Quarters(1);
  EXPECT_TRUE(value.written.empty());
  // Something else moves the value during the delay; the tween starts from there.
  value.now = 4;
  // The delay ends exactly on this frame, leaving no time for the tween itself, so the value stays
  // at 4.
  Quarters(1);
  EXPECT_FLOAT_EQ(value.now, 4.f);
  // Half of the tween's second has passed: 4 + 0.5 * (10 - 4) = 7. Starting from the 0 held at
  // creation would give 5.
  Quarters(2);
  EXPECT_FLOAT_EQ(value.now, 7.f);
  Quarters(2);
  EXPECT_FLOAT_EQ(value.now, 10.f);
}

struct LoopCase {
  const char* name;
  float duration;
  // Counts single passes, so two yoyo loops are once there and once back; -1 repeats without end.
  int loops;
  LoopType type;
  std::vector<float> values; // after each quarter second
  // Also decides the expected completions: none while the tween is still active, otherwise one.
  bool activeAfter;
};

// Adds parameters to the existing fixture through the interface alone. TestWithParam would bring
// in a second testing::Test base beside the one of TweenTest.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, RepeatsAsAsked) {
  const LoopCase& c = GetParam();
  Value value;
  int completed = 0;
  Tween tween = value.To(1, c.duration).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
  for (size_t i = 0; i < c.values.size(); ++i) {
    Quarters(1);
    // On a frame that lands on the end of a pass, the end value shows and not the start of the
    // next pass. Restart therefore reads 1 at 1 s and 0.25 a quarter later.
    EXPECT_FLOAT_EQ(value.now, c.values[i]) << "after " << (i + 1) * 0.25 << " s";
  }
  EXPECT_EQ(tween.IsActive(), c.activeAfter);
  EXPECT_EQ(completed, c.activeAfter ? 0 : 1);
}

// The last value depends on the number of passes: two yoyo passes end back at 0, three end at 1.
// The endless cases run past several turns to show that they go on.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{"Restart", 1, 2, LoopType::Restart, {.25f, .5f, .75f, 1, .25f, .5f, .75f, 1}, false},
        LoopCase{"Yoyo", 1, 2, LoopType::Yoyo, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0}, false},
        LoopCase{"YoyoThree", 0.5f, 3, LoopType::Yoyo, {.5f, 1, .5f, 0, .5f, 1}, false},
        LoopCase{"Endless", 1, -1, LoopType::Restart, {.25f, .5f, .75f, 1, .25f, .5f, .75f, 1, .25f}, true},
        LoopCase{"EndlessYoyo", 0.5f, -1, LoopType::Yoyo, {.5f, 1, .5f, 0, .5f, 1, .5f, 0, .5f, 1}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, OnlyRealTimeTweensMoveWhileTheGameIsPaused) {
  Value game, real;
  game.To(1, 1);
  real.To(1, 1).SetClock(TweenClock::Real);
  eng::Time::SetScale(0);
  Quarters(4);
  EXPECT_FLOAT_EQ(game.now, 0.f);
  EXPECT_FLOAT_EQ(real.now, 1.f);
  eng::Time::SetScale(0.5f);
  Quarters(2);
  // The paused second counted for nothing; two quarters at half speed are 0.25 s of game time.
  EXPECT_FLOAT_EQ(game.now, 0.25f);
}

TEST_F(TweenTest, SlowedGameSlowsGameTweens) {
  Value value;
  value.To(1, 1);
  eng::Time::SetScale(0.5f);
  Quarters(4);
  EXPECT_FLOAT_EQ(value.now, 0.5f);
}

TEST_F(TweenTest, TweenTiedToAnObjectIsDroppedSilentlyWithIt) {
  eng::GameObject* object = eng::Engine::CreateObject("Balloon");
  Value value;
  int completed = 0;
  // Ties the tween to the object by hand. The two transform tweens below make no such call and yet
  // must go with the object as well.
  Tween tween = value.To(1, 1).SetTarget(object).OnComplete([&] { ++completed; });
  Tween move = Tween::Move(object->GetTransform(), {5, 0, 0}, 1).OnComplete([&] { ++completed; });
  Tween spin = Tween::RotateLocal(object->GetTransform(), {0, 0, 360}, 1, eng::RotateMode::Beyond360)
                   .SetLoops(-1)
                   .OnComplete([&] { ++completed; });
  Quarters(1);
  ASSERT_EQ(value.written.size(), 1u);
  // A destroy asked for in a frame takes effect at its end; from the next frame the tweens are gone.
  eng::Engine::Destroy(object);
  Quarters(1);
  // The tween still writes in the frame that asks for the destroy, so a second value is right here
  // and a third would not be.
  EXPECT_EQ(value.written.size(), 2u);
  Quarters(4);
  EXPECT_EQ(value.written.size(), 2u);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(Tween::PlayingCount(), 0); // the endless one too: nothing is held for a dead object
}

TEST_F(TweenTest, CompletingATweenWhoseObjectIsGoneDoesNothing) {
  eng::GameObject* object = eng::Engine::CreateObject("Coin");
  int completed = 0;
  Tween spin = Tween::RotateLocal(object->GetTransform(), {0, 0, 360}, 1, eng::RotateMode::Beyond360)
                   .SetLoops(-1)
                   .OnComplete([&] { ++completed; });
  Quarters(1);
  eng::Engine::DestroyImmediate(object);
  // Completing would mean a last write to a transform that is gone. The kill must drop the tween
  // without touching it and without reporting completion.
  spin.Kill(true);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ImmediateDestroyInsideACallbackStopsTheTweensOfThatObject) {
  eng::GameObject* object = eng::Engine::CreateObject("Chest");
  Value first, second;
  // The object goes away in the middle of the tween update, while another tween tied to it is
  // still listed.
  first.To(1, 0.5f).OnComplete([&] { eng::Engine::DestroyImmediate(object); });
  second.To(1, 1).SetTarget(object);
  Quarters(2);
  // Counted after the frame of the destroy, so the test does not depend on which of the two tweens
  // is updated first in it.
  const size_t written = second.written.size();
  Quarters(4);
  EXPECT_EQ(second.written.size(), written);
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
  Value stopped, completedValue, endless;
  int completions = 0;
  // Runs for 2 s, so at 1.25 s it stands at 1.25 / 2 = 0.625, where the plain kill has to leave
  // it.
  Tween a = stopped.To(1, 2).OnComplete([&] { ++completions; });
  Tween b = completedValue.To(1, 1).OnComplete([&] { ++completions; });
  Tween c = endless.To(1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Quarters(5); // the endless one is a quarter into its backward pass
  a.Kill();
  EXPECT_EQ(completions, 1); // only b finished on its own by now
  Quarters(1);
  EXPECT_FLOAT_EQ(stopped.now, 0.625f);
  // Starts from the 1 that b left behind. Killing it after a quarter with completion must jump to
  // 0 and count once.
  Tween d = completedValue.To(0, 1).OnComplete([&] { ++completions; });
  Quarters(1);
  d.Kill(true);
  EXPECT_FLOAT_EQ(completedValue.now, 0.f);
  EXPECT_EQ(completions, 2);
  // An endless tween has no last pass, so completing it finishes the pass it is in. At 1.75 s that
  // is the backward one, which ends at 0.
  c.Kill(true);
  EXPECT_FLOAT_EQ(endless.now, 0.f); // the end of the backward pass it was in
  EXPECT_EQ(completions, 3);
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(c.IsActive());
  Quarters(4);
  EXPECT_EQ(completions, 3);
}

TEST_F(TweenTest, KillBeforeTheFirstFrameStillCompletesFromTheStart) {
  Value value;
  value.now = 3;
  Tween tween = value.To(9, 1);
  // No frame has run, so the tween has not moved yet; completing must still carry it to its end
  // value.
  tween.Kill(true);
  EXPECT_FLOAT_EQ(value.now, 9.f);
}

TEST_F(TweenTest, KillTargetStopsOnlyThatObjectsTweens) {
  eng::GameObject* coin = eng::Engine::CreateObject("Coin");
  eng::GameObject* other = eng::Engine::CreateObject("Other");
  Tween::MoveLocal(coin->GetTransform(), {4, 0, 0}, 1);
  Tween::Scale(coin->GetTransform(), 2.f, 1);
  Tween kept = Tween::MoveLocal(other->GetTransform(), {4, 0, 0}, 1);
  Quarters(1);
  // Returns how many tweens it stopped. With true they also jump to their ends, which the position
  // and scale below show.
  EXPECT_EQ(Tween::KillTarget(*coin, true), 2);
  ExpectNear(coin->GetTransform().LocalPosition(), {4, 0, 0});
  ExpectNear(coin->GetTransform().LocalScale(), {2, 2, 2});
  EXPECT_TRUE(kept.IsActive());
  EXPECT_EQ(Tween::PlayingCount(), 1);
}

TEST_F(TweenTest, PausedTweenHoldsItsPlace) {
  Value value;
  Tween tween = value.To(1, 1);
  Quarters(1);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // A whole second passes while paused. If it counted, the tween would be at its end instead of
  // going on from 0.25.
  Quarters(4);
  EXPECT_FLOAT_EQ(value.now, 0.25f);
  tween.Play();
  Quarters(1);
  EXPECT_FLOAT_EQ(value.now, 0.5f);
}

// Makes a tween from inside Update, the way game components do.
class StartsATween : public eng::Component {
  ENG_TYPE(StartsATween)
public:
  void Update() override {
    // Update runs each frame; without the flag every frame would start one more tween on the same
    // value.
    if (!made) {
      made = true;
      // The closures hold this component's address, so it has to outlive the tween's frames.
      Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    }
  }
  bool made = false;
  float value = 0;
};

TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesOnTheNext) {
  auto* starter = eng::Engine::CreateObject("Starter")->AddComponent<StartsATween>();
  Quarters(1);
  ASSERT_TRUE(starter->made);
  EXPECT_FLOAT_EQ(starter->value, 0.f); // the frame's time had passed before the tween existed
  Quarters(1);
  EXPECT_FLOAT_EQ(starter->value, 0.25f);
}

TEST_F(TweenTest, MoveReachesTheWorldPointUnderAScaledParent) {
  eng::GameObject* parent = eng::Engine::CreateObject("Parent");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalScale(Vec3{2.f});
  eng::GameObject* child = eng::Engine::CreateObject("Arrow");
  // With false the child keeps its local values, so it starts at the parent's place, world x = 10.
  // That makes the halfway point 15.
  child->GetTransform().SetParent(&parent->GetTransform(), false);
  Tween::Move(child->GetTransform(), {20, 4, 0}, 1).SetEase(Ease::Linear);
  Quarters(2);
  ExpectNear(child->GetTransform().Position(), {15, 2, 0});
  Quarters(2);
  ExpectNear(child->GetTransform().Position(), {20, 4, 0});
  // The world target is turned into the parent's space: (20 - 10) / 2 = 5 and 4 / 2 = 2.
  ExpectNear(child->GetTransform().LocalPosition(), {5, 2, 0});
}

TEST_F(TweenTest, MoveLocalAndScaleChangeLocalValues) {
  eng::GameObject* object = eng::Engine::CreateObject("Slime");
  Tween::MoveLocal(object->GetTransform(), {1, 2, 3}, 1).SetEase(Ease::Linear);
  Tween::Scale(object->GetTransform(), {3, 1, 1}, 1).SetEase(Ease::Linear);
  // Scale starts from 1 on each axis, so halfway x is (1 + 3) / 2 = 2 while y and z stay put.
  Quarters(2);
  ExpectNear(object->GetTransform().LocalPosition(), {0.5f, 1, 1.5f});
  ExpectNear(object->GetTransform().LocalScale(), {2, 1, 1});
}

TEST_F(TweenTest, FastRotationTurnsTheShortWay) {
  eng::GameObject* object = eng::Engine::CreateObject("Bow");
  object->GetTransform().SetEulerAngles({0, 0, 350});
  // From 350 to 10 degrees the short way is 20 degrees through 0, so halfway the x axis is
  // unturned. The long way would pass 180 degrees and point it to -1.
  Tween::Rotate(object->GetTransform(), {0, 0, 10}, 1).SetEase(Ease::Linear);
  Quarters(2);
  ExpectNear(Turned(object->GetTransform().Rotation()), {1, 0, 0});
  Quarters(2);
  ExpectNear(Turned(object->GetTransform().Rotation()), Turned(eng::QuatFromEuler({0, 0, 10})));
}

TEST_F(TweenTest, Beyond360RotationSpinsThroughTheAnglesAsWritten) {
  eng::GameObject* object = eng::Engine::CreateObject("Coin");
  // As rotations, 720 and 0 degrees are the same, so blending between the two ends would not move
  // at all. The angles themselves have to be run through and turned into a rotation each frame.
  Tween::RotateLocal(object->GetTransform(), {0, 0, 720}, 1, eng::RotateMode::Beyond360)
      .SetEase(Ease::Linear);
  Quarters(1);
  ExpectNear(Turned(object->GetTransform().LocalRotation()), {-1, 0, 0}); // 180 degrees
  Quarters(1);
  ExpectNear(Turned(object->GetTransform().LocalRotation()), {1, 0, 0}); // a whole turn
  Quarters(2);
  ExpectNear(Turned(object->GetTransform().LocalRotation()), {1, 0, 0});
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
  eng::Color color{1, 0.5f, 0.25f, 1};
  Tween::Fade([&] { return color; }, [&](const eng::Color& c) { color = c; }, 0.f, 1).SetEase(Ease::Linear);
  Quarters(1);
  color.r = 0.f; // another effect tints the image while it fades
  Quarters(1);
  EXPECT_FLOAT_EQ(color.a, 0.5f);
  // The red written from outside survives, so the setter must get the current colour with a new
  // alpha and not one remembered from the start.
  EXPECT_FLOAT_EQ(color.r, 0.f);
  EXPECT_FLOAT_EQ(color.g, 0.5f);
  Quarters(2);
  EXPECT_FLOAT_EQ(color.a, 0.f);
}

TEST_F(TweenTest, VectorsAndColoursMoveChannelByChannel) {
  eng::Vec2 size{0, 10};
  eng::Color tint{0, 0, 0, 1};
  Tween::To([&] { return size; }, [&](const eng::Vec2& v) { size = v; }, eng::Vec2{4, 0}, 1)
      .SetEase(Ease::Linear);
  Tween::To([&] { return tint; }, [&](const eng::Color& c) { tint = c; }, eng::Color{1, 0.5f, 0, 0}, 1)
      .SetEase(Ease::Linear);
  // Halfway each channel stands between its own two ends, whether it rises or falls: y goes from
  // 10 to 5 and alpha from 1 to 0.5.
  Quarters(2);
  EXPECT_FLOAT_EQ(size.x, 2.f);
  EXPECT_FLOAT_EQ(size.y, 5.f);
  EXPECT_EQ(tint, (eng::Color{0.5f, 0.25f, 0, 0.5f}));
}

// The offsets a position shake goes through, sampled every frame.
std::vector<Vec3> ShakeSamples(uint64_t seed, float randomness) {
  // Seeded right before the shake is made, so each call draws from the same point of the random
  // sequence, whatever ran earlier.
  eng::Random::Seed(seed);
  eng::GameObject* camera = eng::Engine::CreateObject("Camera");
  camera->GetTransform().SetLocalPosition({1, 2, 3});
  Tween::ShakePosition(camera->GetTransform(), 0.5f, {1, 2, 0}, 10, randomness);
  std::vector<Vec3> samples;
  // 32 steps of 1/64 s make exactly 0.5 s, with no rounding in binary, so the last sample is taken
  // when the shake ends.
  for (int i = 0; i < 32; ++i) {
    eng::Engine::Step(1.0 / 64);
    // Measured from a resting place away from the origin, so a shake that ended at zero instead of
    // where it began would show.
    samples.push_back(camera->GetTransform().LocalPosition() - Vec3{1, 2, 3});
  }
  // Removes the shake's object, so nothing of this run is left when the function is called again.
  eng::Engine::DestroyImmediate(camera);
  return samples;
}

TEST_F(TweenTest, PositionShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  const std::vector<Vec3> samples = ShakeSamples(7, 90);
  float largest = 0;
  for (const Vec3& offset : samples) {
    EXPECT_LE(std::abs(offset.x), 1.f + 1e-4f);
    EXPECT_LE(std::abs(offset.y), 2.f + 1e-4f);
    // An axis with no strength must not move at all, hence the exact comparison.
    EXPECT_EQ(offset.z, 0.f);
    largest = std::max(largest, std::abs(offset.x) + std::abs(offset.y));
  }
  EXPECT_GT(largest, 0.3f); // it really shook
  // Much tighter than the limits above: the end has to be the rest position itself, not just a
  // small last offset.
  ExpectNear(samples.back(), {0, 0, 0}, 1e-6f);
}

TEST_F(TweenTest, ShakeRepeatsUnderTheSameSeed) {
  const std::vector<Vec3> first = ShakeSamples(42, 90);
  const std::vector<Vec3> again = ShakeSamples(42, 90);
  const std::vector<Vec3> other = ShakeSamples(43, 90);
  EXPECT_EQ(first, again);
  // Guards against a shake that ignores the seed, which would pass the comparison above.
  EXPECT_NE(first, other);
}

TEST_F(TweenTest, ShakeWithoutRandomnessGoesStraightBackAndForth) {
  eng::Random::Seed(5);
  eng::GameObject* object = eng::Engine::CreateObject("Bomb");
  Tween::ShakePosition(object->GetTransform(), 1, Vec3{1.f}, 8, 0, false);
  Quarters(1); // the path is drawn when the shake begins
  Vec3 previous = object->GetTransform().LocalPosition();
  int reversals = 0;
  Vec3 lastStep{0.f};
  for (int i = 0; i < 64; ++i) {
    eng::Engine::Step(1.0 / 64);
    const Vec3 step = object->GetTransform().LocalPosition() - previous;
    previous = object->GetTransform().LocalPosition();
    // A step this short has no dependable direction, and normalising a zero one would divide by
    // zero. The last real step is kept, so the next one is still compared with it. The still
    // frames after the shake's end are skipped here too.
    if (glm::length(step) < 1e-6f)
      continue;
    // Zero length marks that there is no earlier step yet.
    if (glm::length(lastStep) > 0) {
      // Every change of direction is a full reversal along one line.
      const float cosine = glm::dot(glm::normalize(step), glm::normalize(lastStep));
      EXPECT_TRUE(cosine > 0.999f || cosine < -0.999f) << cosine;
      // A cosine near -1 is a turn back, and near 1 the motion goes on the same way.
      reversals += cosine < 0 ? 1 : 0;
    }
    lastStep = step;
  }
  EXPECT_GE(reversals, 4);
}

TEST_F(TweenTest, RotationShakeReturnsToTheRestRotation) {
  eng::Random::Seed(11);
  eng::GameObject* object = eng::Engine::CreateObject("Boss");
  // A rest rotation other than zero shows that the shake returns to it and not to no rotation.
  object->GetTransform().SetLocalEulerAngles({0, 0, 30});
  const eng::Quat rest = object->GetTransform().LocalRotation();
  Tween::ShakeRotation(object->GetTransform(), 0.5f, Vec3{20.f});
  float largest = 0;
  for (int i = 0; i < 32; ++i) {
    eng::Engine::Step(1.0 / 64);
    largest = std::max(largest, DegreesBetween(object->GetTransform().LocalRotation(), rest));
  }
  EXPECT_GT(largest, 5.f);
  // Turns of 20 degrees on three axes at once combine to roughly 20 * sqrt(3), about 34.6 degrees.
  EXPECT_LT(largest, 35.f); // no turn beyond the strength on every axis at once
  EXPECT_LT(DegreesBetween(object->GetTransform().LocalRotation(), rest), 0.1f);
}

TEST_F(TweenTest, ScaleShakeStaysAroundTheRestScaleAndReturnsToIt) {
  eng::Random::Seed(3);
  eng::GameObject* object = eng::Engine::CreateObject("Kid");
  // Resting at 2 and not at 1 shows that the offsets are added around the object's own scale.
  object->GetTransform().SetLocalScale({2, 2, 2});
  const Vec3 rest = object->GetTransform().LocalScale();
  Tween::ShakeScale(object->GetTransform(), 0.5f, Vec3{0.35f});
  float largest = 0;
  for (int i = 0; i < 32; ++i) {
    eng::Engine::Step(1.0 / 64);
    const Vec3 offset = object->GetTransform().LocalScale() - rest;
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_LE(std::abs(offset[axis]), 0.35f + 1e-4f);
    // The limit holds for each axis alone, while the whole length is used to see that something
    // moved.
    largest = std::max(largest, glm::length(offset));
  }
  EXPECT_GT(largest, 0.1f);
  EXPECT_EQ(object->GetTransform().LocalPosition(), Vec3{0.f}); // only the scale moves
  ExpectNear(object->GetTransform().LocalScale(), rest, 1e-6f);
}

TEST_F(TweenTest, FailingSetterStopsOnlyItsTween) {
  eng::LogCapture log;
  Value healthy;
  healthy.To(1, 1);
  Tween broken =
      Tween::To([] { return 0.f; }, [](float) { throw std::runtime_error("image is gone"); }, 1.f, 1.f);
  Quarters(4);
  EXPECT_FALSE(broken.IsActive());
  // One report in four frames: the tween is dropped at its first failure instead of throwing again
  // each frame.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "image is gone"), 1);
  EXPECT_FLOAT_EQ(healthy.now, 1.f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  Value first, second, victim;
  Tween doomed = victim.To(1, 4);
  // The callback runs while tweens are being updated, and it both ends one and adds one. Neither
  // may upset the update in progress.
  first.To(1, 0.5f).OnComplete([&] {
    doomed.Kill();
    second.To(1, 0.5f);
  });
  Quarters(2);
  EXPECT_FALSE(doomed.IsActive());
  const size_t victimWrites = victim.written.size();
  Quarters(2);
  // The new tween has had its full 0.5 s by now, counted from the frame after the one that made
  // it.
  EXPECT_FLOAT_EQ(second.now, 1.f);
  EXPECT_EQ(victim.written.size(), victimWrites);
}

TEST_F(TweenTest, KillWithCompleteFromItsOwnCallbackCompletesOnce) {
  Value value;
  int completed = 0;
  // Declared first so that the setter can capture the handle by reference and kill its own tween.
  Tween tween;
  tween = Tween::To([&] { return value.now; },
                    [&](float v) {
                      value.now = v;
                      // Completing calls this setter again with 1, which asks for the kill once
                      // more from inside the first. That inner request must neither recurse
                      // without end nor complete a second time.
                      if (v >= 0.5f)
                        tween.Kill(true);
                    },
                    1.f, 1.f)
              .SetEase(Ease::Linear)
              .OnComplete([&] { ++completed; });
  // The second frame writes 0.5 and triggers the kill. The value then has to be the 1 from
  // completing, not the 0.5 of the frame it interrupted.
  Quarters(2);
  EXPECT_FLOAT_EQ(value.now, 1.f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EngineResetForgetsEveryTween) {
  // Shared with the setter, so its use count tells whether the tween's closures have been
  // released.
  auto writes = std::make_shared<int>(0);
  // Lasts 10 s, so it is still far from done when the reset comes.
  Tween::To([] { return 0.f; }, [writes](float) { ++*writes; }, 1.f, 10.f);
  Quarters(1);
  ASSERT_EQ(*writes, 1);
  eng::Engine::Reset();
  EXPECT_EQ(Tween::PlayingCount(), 0);
  EXPECT_EQ(writes.use_count(), 1); // the setter's captures are gone too
  Quarters(2);
  EXPECT_EQ(*writes, 1);
  // Tweens made after the reset play as usual.
  Value value;
  value.To(1, 0.5f);
  Quarters(2);
  EXPECT_FLOAT_EQ(value.now, 1.f);
  // Resets again after a tween has finished, which must leave nothing playing either.
  eng::Engine::Reset();
  EXPECT_EQ(Tween::PlayingCount(), 0);
}

} // namespace
