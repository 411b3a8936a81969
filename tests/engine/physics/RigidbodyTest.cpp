// Bodies under gravity, impulses, drag, constraints and kinematic motion: the numbers a thrown arrow
// lives by, checked against their closed forms over the engine's real frame.

#include "PhysicsTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace eng;
using namespace physicstest;

namespace {

// Adds up the fixed steps the engine runs, as seen from FixedUpdate (the physics step follows it).
class StepTally : public Component {
  ENG_TYPE(StepTally)
public:
  // Reads the step length anew on every call, so the sum stays right when a test changes the fixed
  // step halfway. Tests compare bodies with this tally rather than with frames / 60, because a
  // partial step still owed at the end of a run has not moved anything yet.
  void FixedUpdate() override {
    ++steps;
    seconds += Time::FixedStep();
  }
  int steps = 0;
  double seconds = 0;
};

// Moves its object by a fixed amount every physics step, the way game code drives a kinematic body.
class Mover : public Component {
  ENG_TYPE(Mover)
public:
  // The move goes through the transform, not the body, so a kinematic body's velocity has to come
  // from how far the transform went in the step: 0.05 per step of 0.02 s reads as 2.5 m/s.
  void FixedUpdate() override { GetTransform().Translate(perStep); }
  Vec3 perStep{0.f};
};

void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- falling ----

struct FallCase {
  float timeScale;
  float fixedStep;
  int frames; // of 1/60 s
};

// GoogleTest finds this by argument type and prints it when a case fails; without it the parameter
// would appear as raw bytes.
void PrintTo(const FallCase& c, std::ostream* out) {
  *out << "scale " << c.timeScale << ", step " << c.fixedStep << ", " << c.frames << " frames";
}

class FallTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, VelocityIsGravityTimesSimulatedTime) {
  const FallCase& param = GetParam();
  // Scale and step are set before the ball exists and before the first frame, so every step in the
  // tally has the same length. The drop formula below relies on that, as it multiplies one h by
  // the step count.
  Time::SetScale(param.timeScale);
  Time::SetFixedStep(param.fixedStep);
  GameObject* ball = MakeBall("Ball", {0, 100, 0});
  StepTally* tally = ball->AddComponent<StepTally>();
  auto* body = ball->GetComponent<Rigidbody>();

  RunFrames(param.frames);

  // The physics ran once per engine step, each as long as the fixed step, and the engine ran as
  // many steps as the scaled clock owed.
  const double gameSeconds = param.frames / 60.0 * param.timeScale;
  // The tally may lag the scaled clock by less than one step but never lead it. At scale 1 and
  // step 0.02, 60 frames owe 1 s, so it must lie between 0.98 and 1 s, give or take 1e-4. At scale
  // 0 both sides are zero and no step may run.
  EXPECT_LE(tally->seconds, gameSeconds + 1e-4);
  EXPECT_GT(tally->seconds, gameSeconds - param.fixedStep - 1e-4);
  const float expected = StandardGravity.y * static_cast<float>(tally->seconds);
  // The tolerance is relative for large speeds and absolute below 1 m/s, so the case with scale 0,
  // where the expected speed is zero, still has some room.
  EXPECT_NEAR(body->Velocity().y, expected, 1e-4f * std::max(1.f, std::abs(expected)));
  // Semi-implicit Euler: after n steps of h the drop is g·h²·n(n+1)/2.
  const double n = tally->steps;
  const double h = param.fixedStep;
  // The velocity is updated before the position, so the drop exceeds g·t²/2. For 50 steps of 0.02
  // it is 9.81 · 0.0004 · 1275 = 5.003 m, where the continuous formula gives 4.905 m; the 1e-3
  // tolerance tells the two apart.
  const double drop = -StandardGravity.y * h * h * n * (n + 1) / 2;
  EXPECT_NEAR(ball->GetTransform().Position().y, 100.0 - drop, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Physics, FallTest,
                         ::testing::Values(FallCase{1.f, 0.02f, 60}, FallCase{0.5f, 0.02f, 60},
                                           FallCase{2.f, 0.02f, 30}, FallCase{1.f, 0.01f, 60},
                                           FallCase{1.f, 1.f / 60.f, 45}, FallCase{0.25f, 0.005f, 40},
                                           FallCase{0.f, 0.02f, 30}),
                         [](const ::testing::TestParamInfo<FallCase>& info) {
                           const FallCase& c = info.param;
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so fractions become whole numbers: a scale of 0.25 turns into
                           // 25, and a step of 1/60 s into 16667 microseconds.
                           auto pct = [](double v) { return std::to_string(std::lround(v * 100)); };
                           auto us = [](double s) { return std::to_string(std::lround(s * 1000000)); };
                           return "Scale" + pct(c.timeScale) + "Step" + us(c.fixedStep) + "usFor" +
                                  std::to_string(c.frames) + "Frames";
                         });

TEST_F(PhysicsTest, AFallFollowsTheFixedStepAndTimeScaleChangedWhileRunning) {
  GameObject* ball = MakeBall("Ball", {0, 100, 0});
  StepTally* tally = ball->AddComponent<StepTally>();
  RunFrames(30);
  // Changed between frames with the ball in flight: the same half second now takes about 100 steps
  // instead of 25, and the speed gained must not depend on that.
  Time::SetFixedStep(0.005f);
  RunFrames(30);
  Time::SetScale(0.25f);
  RunFrames(40);
  Time::SetScale(0.f);
  RunFrames(10);

  // The parts are 30 frames at full speed, 30 more with the short step, 40 frames at a quarter
  // speed (0.167 s) and 10 frames that add nothing, about 1.167 s in all. The 0.02 tolerance
  // covers time still owed as a partial step.
  EXPECT_NEAR(tally->seconds, 0.5 + 0.5 + 40 / 60.0 * 0.25, 0.02);
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().y, StandardGravity.y * tally->seconds, 1e-3);
}

TEST_F(PhysicsTest, GravityFollowsTheBodysSwitchAndTheWorldSetting) {
  GameObject* ball = MakeBall("Ball", {0, 0, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  StepTally* tally = ball->AddComponent<StepTally>();
  body->SetUseGravity(false);
  RunFrames(30);
  // Exact comparison is intended: with gravity off nothing acts on the ball, so not even rounding
  // may move it.
  EXPECT_EQ(body->Velocity(), Vec3(0.f));
  EXPECT_EQ(ball->GetTransform().Position(), Vec3(0.f));

  body->SetUseGravity(true);
  Physics::SetGravity({3.f, -2.f, 0.f});
  // The tally has been running since the ball was made, so the gravity-free half second is
  // subtracted. The ball was at rest until now, which makes its whole velocity the new gravity
  // times the remaining time, about (1.5, -1, 0) after 30 frames.
  const double before = tally->seconds;
  RunFrames(30);
  const float seconds = static_cast<float>(tally->seconds - before);
  ExpectVecNear(body->Velocity(), Vec3(3.f, -2.f, 0.f) * seconds, 1e-4f);
}

// ---- impulses ----

struct ImpulseCase {
  float mass;
  Vec3 impulse;
  ImpulseMode mode;
  Vec3 change; // of the velocity
};

void PrintTo(const ImpulseCase& c, std::ostream* out) {
  *out << "mass " << c.mass << ", (" << c.impulse.x << ", " << c.impulse.y << ", " << c.impulse.z << ") "
       << (c.mode == ImpulseMode::Impulse ? "impulse" : "velocity change");
}

class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseTest, ChangesTheVelocityAtOnce) {
  const ImpulseCase& param = GetParam();
  GameObject* ball = MakeBall("Ball", {0, 0, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetMass(param.mass);
  // A start velocity other than zero shows that the impulse is added to the motion and does not
  // replace it.
  const Vec3 start{1.f, -1.f, 0.f};
  body->SetVelocity(start);

  body->AddImpulse(param.impulse, param.mode);
  // Checked before any frame runs, so the change must be readable straight after the call. An
  // impulse of (2, -8, 0) on mass 4 adds (0.5, -2, 0) and gives (1.5, -3, 0); as a velocity change
  // the same vector is added whole, whatever the mass.
  ExpectVecNear(body->Velocity(), start + param.change, 1e-5f);

  // The simulated body took it, not just the number read back: one step moves it by v·h.
  RunFrames(2); // 1/30 s: one step of 0.02
  // With gravity off the velocity is constant, so the single step takes (1.5, -3, 0) to (0.03,
  // -0.06, 0). A second step would double this and fail the check.
  ExpectVecNear(ball->GetTransform().Position(), (start + param.change) * 0.02f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ImpulseTest,
    ::testing::Values(ImpulseCase{1.f, {3, 4, 0}, ImpulseMode::Impulse, {3, 4, 0}},
                      ImpulseCase{4.f, {2, -8, 0}, ImpulseMode::Impulse, {0.5f, -2, 0}},
                      ImpulseCase{
                          0.5f, {1, 0, 7}, ImpulseMode::Impulse, {2, 0, 0}}, // no motion off the plane
                      ImpulseCase{4.f, {2, -8, 5}, ImpulseMode::VelocityChange, {2, -8, 0}}),
    [](const ::testing::TestParamInfo<ImpulseCase>& info) {
      const ImpulseCase& c = info.param;
      // A minus sign is not allowed in a test name, so the sign is spelled out: -8 becomes
      // Minus800 and a mass of 0.5 becomes 50.
      auto num = [](double v) {
        const long n = std::lround(v * 100);
        return (n < 0 ? "Minus" : "") + std::to_string(std::labs(n));
      };
      return (c.mode == ImpulseMode::Impulse ? "ImpulseOnMass" : "VelocityChangeOnMass") + num(c.mass) +
             "By" + num(c.impulse.x) + "_" + num(c.impulse.y) + "_" + num(c.impulse.z);
    });

TEST_F(PhysicsTest, AKinematicBodyIsMovedNeitherByGravityNorByImpulses) {
  GameObject* lift = MakeBlock("Lift", {2, 3, 0}, Vec3(1.f));
  auto* body = lift->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  // The body is made kinematic first, so the impulse meets a body that must ignore it. The exact
  // comparisons after a second of frames would also catch gravity adding a tiny drift.
  body->AddImpulse({0, 50, 0});
  RunFrames(60);
  EXPECT_EQ(lift->GetTransform().Position(), Vec3(2, 3, 0));
  EXPECT_EQ(body->Velocity(), Vec3(0.f));
}

TEST_F(PhysicsTest, AKinematicBodyGoesWhereCodePutsItAndPushesDynamicBodies) {
  // Without gravity the ball waits at the paddle's height instead of falling out of its path. The
  // faces are 1 m apart, so contact comes after about 20 of the 50 steps.
  Physics::SetGravity(Vec3(0.f));
  GameObject* paddle = MakeBlock("Paddle", {0, 0, 0}, Vec3(1.f));
  paddle->AddComponent<Rigidbody>()->SetKinematic(true);
  paddle->AddComponent<Mover>()->perStep = {0.05f, 0, 0}; // 2.5 m/s
  GameObject* ball = MakeBall("Ball", {2, 0, 0});

  RunFrames(60);

  // The paddle is exactly where its code put it, ball or not.
  EXPECT_NEAR(paddle->GetTransform().Position().x, 0.05f * 50, 1e-4f);
  // The velocity is derived from the moves made by code, 0.05 m in 0.02 s. Nobody sets it, yet
  // contacts need it to pass the paddle's speed on to the ball.
  EXPECT_NEAR(paddle->GetComponent<Rigidbody>()->Velocity().x, 2.5f, 1e-3f);
  // The ball was shoved ahead of it.
  EXPECT_GT(ball->GetComponent<Rigidbody>()->Velocity().x, 2.f);
  // Half a metre of paddle and a ball radius of 0.5 put the centres 1 m apart at touch; 0.9 leaves
  // room for a slight overlap in the contact.
  EXPECT_GT(ball->GetTransform().Position().x, paddle->GetTransform().Position().x + 0.9f);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  GameObject* ball = MakeBall("Ball", {0, 0, 0});
  StepTally* tally = ball->AddComponent<StepTally>();
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetVelocity({4, 0, 0});
  RunFrames(30);
  // Taken before the teleport, when the ball already falls at about 4.9 m/s. Had the jump been
  // read as motion, or had it reset the body, the last check would miss this value plus the
  // gravity of the few steps after it.
  const Vec3 velocity = body->Velocity();
  const double before = tally->seconds;

  ball->GetTransform().SetPosition({-20, 50, 0});
  RunFrames(3);
  const float seconds = static_cast<float>(tally->seconds - before);
  // At least one step must have run since the jump, otherwise the comparisons would only read back
  // the position just written.
  ASSERT_GT(seconds, 0.f);
  const Vec3 position = ball->GetTransform().Position();
  EXPECT_NEAR(position.x, -20 + 4 * seconds, 1e-4f);
  EXPECT_LT(position.y, 50.f);
  EXPECT_GT(position.y, 49.f);
  EXPECT_NEAR(body->Velocity().y, velocity.y + StandardGravity.y * seconds, 1e-4f);
}

TEST_F(PhysicsTest, ABodyUnderAParentFallsFreelyAndGoesWhereCodePutsTheParent) {
  GameObject* holder = Engine::CreateObject("Holder");
  holder->GetTransform().SetPosition({3, 10, 0});
  GameObject* ball = MakeBall("Ball", {0, 0, 0});
  // With false the ball keeps its local position of zero and so jumps to the holder at (3, 10, 0),
  // which is where the flight below is measured from.
  ball->GetTransform().SetParent(&holder->GetTransform(), false);
  StepTally* tally = ball->AddComponent<StepTally>();
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetVelocity({4, 0, 0});
  RunFrames(30);
  // Its own steps, not taken for moves by code: it flies on from where it started.
  const float flown = static_cast<float>(tally->seconds);
  ASSERT_GT(flown, 0.f);
  const Vec3 flying = ball->GetTransform().Position();
  EXPECT_NEAR(flying.x, 3 + 4 * flown, 1e-3f);
  EXPECT_LT(flying.y, 10.f);
  EXPECT_NEAR(body->Velocity().y, StandardGravity.y * flown, 1e-3f);

  // The parent moves by an offset, and the ball must take over that offset on top of its own
  // flight: 20 m back in x plus 4 m/s onward, and 40 m up less the roughly 0.3 m it falls in three
  // frames.
  holder->GetTransform().SetPosition(holder->GetTransform().Position() + Vec3(-20, 40, 0));
  RunFrames(3);
  const float seconds = static_cast<float>(tally->seconds) - flown;
  EXPECT_NEAR(ball->GetTransform().Position().x, flying.x - 20 + 4 * seconds, 1e-3f);
  EXPECT_GT(ball->GetTransform().Position().y, flying.y + 39.f);
}

// ---- the plane of the game ----

TEST_F(PhysicsTest, BodiesStayInTheZZeroPlaneAndTurnOnlyAboutZ) {
  // A ramp tilted every way, so contacts push out of the plane and try to tip bodies over.
  GameObject* ramp = MakeBlock("Ramp", {0, 0, 0}, {8, 1, 8});
  ramp->GetTransform().SetEulerAngles({25, 40, 15});
  GameObject* ball = MakeBall("Ball", {0.5f, 3, 0});
  GameObject* crate = MakeBlock("Crate", {-1, 4, 0}, Vec3(0.8f));
  crate->AddComponent<Rigidbody>();
  ball->GetComponent<Rigidbody>()->AddImpulse({1, 0, 6});
  crate->GetComponent<Rigidbody>()->AddImpulse({-1, 0, -6});
  // Only the 2 about z may survive; the two 7s would tip the crate out of the plane if the body
  // accepted them.
  crate->GetComponent<Rigidbody>()->SetAngularVelocity({7, 7, 2});

  // One frame at a time, so that leaving the plane for a moment and coming back is caught too, and
  // the first bad frame is named.
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    for (GameObject* body : {ball, crate}) {
      ASSERT_EQ(body->GetTransform().Position().z, 0.f) << body->Name() << " frame " << frame;
      ASSERT_EQ(body->GetComponent<Rigidbody>()->Velocity().z, 0.f);
      const Quat turn = body->GetTransform().Rotation();
      // A turn about z alone has zero x and y parts in its quaternion, whatever the angle, so
      // these two checks cover every way of tipping over.
      ASSERT_NEAR(turn.x, 0.f, 1e-6f) << body->Name();
      ASSERT_NEAR(turn.y, 0.f, 1e-6f) << body->Name();
    }
  }
  // They really hit the ramp and went somewhere (else the checks above prove nothing).
  EXPECT_GT(glm::length(ball->GetTransform().Position() - Vec3(0.5f, 3, 0)), 1.f);
  EXPECT_GT(std::abs(crate->GetTransform().Rotation().z), 0.01f);
}

// ---- drag and constraints ----

struct DragCase {
  float drag;
  float fixedStep;
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << "drag " << c.drag << ", step " << c.fixedStep; }

class DragTest : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, SpeedFallsAsEToTheMinusDragTimesTimeWhateverTheStep) {
  Time::SetFixedStep(GetParam().fixedStep);
  GameObject* ball = MakeBall("Ball", {0, 0, 0});
  StepTally* tally = ball->AddComponent<StepTally>();
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetDrag(GetParam().drag);
  body->SetVelocity({10, 0, 0});
  RunFrames(60);
  // The 0.1 % tolerance demands the exponential itself. With drag 1 over 50 steps of 0.02 it
  // leaves 3.679 m/s, while multiplying by 1 - drag · step each time would leave 3.642, about 1 %
  // off.
  const float expected = 10.f * std::exp(-GetParam().drag * static_cast<float>(tally->seconds));
  EXPECT_NEAR(body->Velocity().x, expected, expected * 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, DragTest,
                         ::testing::Values(DragCase{0.f, 0.02f}, DragCase{1.f, 0.02f}, DragCase{1.f, 0.005f},
                                           DragCase{3.f, 1.f / 60.f}),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                           auto pct = [](double v) { return std::to_string(std::lround(v * 100)); };
                           auto us = [](double s) { return std::to_string(std::lround(s * 1000000)); };
                           return "Drag" + pct(info.param.drag) + "Step" + us(info.param.fixedStep) + "us";
                         });

TEST_F(PhysicsTest, AFrozenRotationKeepsABodyUprightWhenItLandsOnACorner) {
  MakeBlock("Ground", {0, -0.5f, 0}, {20, 1, 20});
  // Indexed by the freeze flag: 0 is the free crate, 1 the frozen one. They land 10 m apart on the
  // same ground, so the first does not disturb the second.
  float turned[2] = {};
  for (bool freeze : {false, true}) {
    GameObject* crate = MakeBlock(freeze ? "Frozen" : "Free", {freeze ? 5.f : -5.f, 2, 0}, Vec3(1.f));
    crate->GetTransform().SetEulerAngles({0, 0, 30});
    crate->AddComponent<Rigidbody>()->SetFreezeRotation(freeze);
    RunFrames(90);
    turned[freeze] = std::abs(crate->GetTransform().EulerAngles().z - 30.f);
  }
  EXPECT_GT(turned[0], 10.f); // a free crate tips over onto a face
  EXPECT_LT(turned[1], 1e-3f);
}

struct FreezeCase {
  bool x;
  bool y;
};

void PrintTo(const FreezeCase& c, std::ostream* out) { *out << "freeze x " << c.x << ", y " << c.y; }

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, AFrozenAxisKeepsItsCoordinate) {
  GameObject* ball = MakeBall("Ball", {1, 2, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetFreezePositionX(GetParam().x);
  body->SetFreezePositionY(GetParam().y);
  // Gravity stays on and there is no ground, so only the freeze can hold the height. At unit mass,
  // half a second at 5 m/s gives x = 3.5 and, less a fall of about 1.3 m, y = 3.2, just above the
  // limits for free axes.
  body->AddImpulse({5, 5, 0});
  RunFrames(30);
  const Vec3 position = ball->GetTransform().Position();
  if (GetParam().x) {
    EXPECT_EQ(position.x, 1.f);
  } else {
    EXPECT_GT(position.x, 3.f);
  }
  if (GetParam().y) {
    EXPECT_EQ(position.y, 2.f);
  } else {
    EXPECT_GT(position.y, 3.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, FreezeTest,
                         ::testing::Values(FreezeCase{false, false}, FreezeCase{true, false},
                                           FreezeCase{false, true}, FreezeCase{true, true}),
                         [](const ::testing::TestParamInfo<FreezeCase>& info) {
                           return std::string(info.param.x ? "FrozenX" : "FreeX") +
                                  (info.param.y ? "FrozenY" : "FreeY");
                         });

// ---- a body's colliders ----

TEST_F(PhysicsTest, ARigidbodyAddedOrRemovedLaterTakesOverOrLeavesItsObjectsColliders) {
  MakeBlock("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = MakeBlock("Crate", {0, 3, 0}, Vec3(1.f));
  RunFrames(30);
  EXPECT_EQ(crate->GetTransform().Position().y, 3.f); // fixed scenery so far

  auto* body = crate->AddComponent<Rigidbody>();
  RunFrames(90);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f); // fell and rests on the ground

  // Without its body the crate is scenery again: a ball dropped on it stops on top.
  Engine::Destroy(body);
  // This frame lets the removal of the body take effect before the ball enters the scene.
  RunFrames(1);
  GameObject* ball = MakeBall("Ball", {0, 3, 0});
  RunFrames(120);
  // The crate's top is at 1 m and the ball's radius is 0.5. Had the collider gone with the body,
  // the ball would rest on the ground at 0.5.
  EXPECT_NEAR(ball->GetTransform().Position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, AnObjectsScaleSizesItsShape) {
  MakeBlock("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* big = MakeBall("Big", {-3, 3, 0});
  // The ball is scaled after its body exists and the crate before, so both orders must size the
  // shape. The ball's radius becomes 0.5 · 3 = 1.5 and the crate's half height 0.25, which are
  // their resting heights on ground whose top is at y = 0.
  big->GetTransform().SetLocalScale({1, 3, 1}); // a stretched ball keeps its largest scale
  GameObject* crate = MakeBlock("Crate", {3, 3, 0}, Vec3(1.f));
  crate->GetTransform().SetLocalScale({2, 0.5f, 1});
  crate->AddComponent<Rigidbody>();
  RunFrames(120);
  EXPECT_NEAR(big->GetTransform().Position().y, 1.5f, 0.05f);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.25f, 0.05f);
}

} // namespace
