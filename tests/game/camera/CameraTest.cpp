/*
 * Drives the game camera through simulated frames and checks where it stands, how it is turned and
 * how wide it sees. The fixture writes a small rig to a scratch resource folder and MakeRig loads
 * it and remembers the camera and its outer pivot, so MakeRig has to come first in each test and
 * again after the engine is reset. A bow is made before Fallow, because the strength of its last
 * shot decides what the follow starts. RunFor then lets time pass, and the tests compare the
 * outer's pose, the camera's offset inside it and the field of view with values worked out from
 * the easing curve. The pause flag is static, so it is cleared around each test.
 */
#include "game/camera/Camera.h"
#include "../GameTestSupport.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/base/Pause.h"
#include "game/camera/CameraEffects.h"
#include "game/flight/Arrow.h"
#include "game/flight/ArrowCollider.h"
#include "game/flight/ArrowTrails.h"
#include "game/flight/Bow.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The length of one step at 60 frames a second. The timelines below count in these, so 15 frames
// are 0.25 s.
constexpr double Frame = 1.0 / 60.0;

// The rig every test flies: an outer pivot with the camera node inside it, and the screen effects.
// The look toward the earth rolls from -20 degrees at height 20 up to 10 degrees at height 100.
const char* const RigJson = R"({"name": "Rig", "children": [
  {"name": "Outer", "position": [0, 2, -10], "children": [
    {"name": "Camera", "position": [1, 2, 3], "components": [
      {"type": "Camera", "fieldOfView": 40},
      {"type": "ZK_Camera", "_maxHeightLookTowardsEarth": 100, "_minHeightLookTowardsEarth": 20,
       "_maxAngleLookTowardsEarth": 10, "_minAngleLookTowardsEarth": -20, "_slimeDropEffect": "/Rig/Effects"}]}]},
  {"name": "Effects", "components": [{"type": "ZK_CameraEffects", "_slimeDropEffect": "Slime",
                                      "_goldCoinShower": "Coins"}],
   "children": [{"name": "Slime", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                {"name": "Coins", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]})";

// The easing curve the expected values are built on: flat at both ends, steepest in the middle,
// with anything outside 0 to 1 clamped. It is symmetric, so EaseInOut(1 - u) equals 1 -
// EaseInOut(u). That lets the tests write the share still to go as the curve of the time left: a
// quarter of the way in, EaseInOut(0.75) = 0.84375 is left.
float EaseInOut(float u) {
  u = std::clamp(u, 0.f, 1.f);
  return u * u * (3.f - 2.f * u);
}

// The roll the rig's look toward the earth gives for an arrow height.
float EarthRoll(float height) { return -20.f + EaseInOut((height - 20.f) / 80.f) * 30.f; }

// A rotation's roll in (-180, 180].
float Roll(const eng::Transform& transform) {
  // A small negative roll reads back near 360, so -15 arrives as 345 and is brought back to -15
  // before it is compared.
  const float z = transform.LocalEulerAngles().z;
  return z > 180.f ? z - 360.f : z;
}

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectVec(const eng::Vec3& actual, const eng::Vec3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// How strong the bow's last shot was. NoBow stands for a scene without a bow, which the camera
// must cope with too.
enum class Shot { NoBow, Low, Middle, High };

class CameraTest : public GameTest {
protected:
  // The base set-up runs first because the scratch folder is placed inside dataFolder. The rig
  // goes to disk since the loader finds it by name under the resource root.
  void SetUp() override {
    GameTest::SetUp();
    ZK_Pause::IsActive = false;
    root = dataFolder / "assets";
    std::filesystem::create_directories(root);
    std::ofstream(root / "Rig.json") << RigJson;
  }

  void TearDown() override {
    ZK_Pause::IsActive = false;
    GameTest::TearDown();
  }

  // Builds the rig and lets one frame pass, so frame lengths are those of a running game.
  ZK_Camera* MakeRig() {
    // Set on each call, so tests that reset the engine between cases can simply call MakeRig
    // again.
    eng::Resources::SetRoot(root);
    rig = eng::Loader::Instantiate("Rig");
    // Callers assert on the null, which ends the test before the camera and outer pointers are
    // used.
    if (!rig)
      return nullptr;
    camera = rig->GetComponentInChildren<ZK_Camera>();
    // This pointer and the camera's belong to the loaded rig and are good only until it is
    // destroyed or the engine is reset.
    outer = &rig->GetTransform().Find("Outer")->Owner().GetTransform();
    RunFor(Frame);
    return camera;
  }

  // A bow whose last shot had the given strength: high from 0.8, middle above 0.5.
  static void MakeBow(Shot shot) {
    if (shot == Shot::NoBow)
      return;
    ZK_Bow* bow = eng::Engine::CreateObject("Bow")->AddComponent<ZK_Bow>();
    bow->Tuning.ThresholdPowerIsHigh = 0.8f;
    bow->Tuning.ThresholdPowerIsMiddle = 0.5f;
    bow->Power = 1.f;
    // With Power at 1 the tension alone tells the cases apart: 0.2 is under both thresholds, 0.6
    // lies between 0.5 and 0.8, and 0.9 is above both.
    bow->Tension = shot == Shot::Low ? 0.2f : shot == Shot::Middle ? 0.6f : 0.9f;
  }

  static ZK_Arrow* MakeArrow(const eng::Vec3& position) {
    eng::GameObject* object = eng::Engine::CreateObject("Arrow");
    // Placed before the arrow component is added, so the component never exists at another
    // position.
    object->GetTransform().SetPosition(position);
    return object->AddComponent<ZK_Arrow>();
  }

  // Changes only y, so the arrow's height can drive the look toward the earth without moving it
  // sideways.
  static void SetHeight(ZK_Arrow& arrow, float height) {
    eng::Vec3 position = arrow.GetTransform().Position();
    position.y = height;
    arrow.GetTransform().SetPosition(position);
  }

  float Fov() const { return camera->Camera()->FieldOfView(); }

  std::filesystem::path root;
  eng::GameObject* rig = nullptr;
  ZK_Camera* camera = nullptr;
  eng::Transform* outer = nullptr;
};

TEST_F(CameraTest, TheRigIsFoundFromItsDataAndTheSceneCameraIsTheInstance) {
  EXPECT_EQ(ZK_Camera::Instance(), nullptr);
  ASSERT_NE(MakeRig(), nullptr);
  EXPECT_EQ(ZK_Camera::Instance(), camera);
  EXPECT_EQ(camera->CameraOuter(), outer);
  EXPECT_EQ(camera->Camera(), camera->Owner().GetComponent<eng::Camera>());
  ASSERT_NE(camera->Effect(), nullptr);
  EXPECT_EQ(&camera->Effect()->Owner(), &rig->GetTransform().Find("Effects")->Owner());
  ExpectVec(camera->OffsetPosition(), {1.f, 2.f, 3.f}, 1e-6f, "offset is the local position");

  // The instance is held outside the rig's lifetime, so this checks that it does not go on
  // pointing at the destroyed camera.
  eng::Engine::DestroyImmediate(rig);
  EXPECT_EQ(ZK_Camera::Instance(), nullptr) << "a destroyed camera is not handed out";
  ASSERT_NE(MakeRig(), nullptr);
  EXPECT_EQ(ZK_Camera::Instance(), camera) << "the next scene's camera is found again";
}

TEST_F(CameraTest, EffectsPlayTheirOwnParticlesAndNothingWhenUnset) {
  ASSERT_NE(MakeRig(), nullptr);
  auto* slime = rig->GetTransform().Find("Effects/Slime")->Owner().GetComponent<eng::ParticleSystem>();
  auto* coins = rig->GetTransform().Find("Effects/Coins")->Owner().GetComponent<eng::ParticleSystem>();
  ASSERT_FALSE(slime->IsPlaying());
  ASSERT_FALSE(coins->IsPlaying());
  camera->Effect()->ShowSlimeDropEffect();
  EXPECT_TRUE(slime->IsPlaying());
  EXPECT_FALSE(coins->IsPlaying());
  camera->Effect()->ShowGoldCoinShower();
  EXPECT_TRUE(coins->IsPlaying());

  // These effects have neither particle field set. There is nothing to assert: getting through
  // both calls is the test.
  ZK_CameraEffects* bare = eng::Engine::CreateObject("Bare")->AddComponent<ZK_CameraEffects>();
  bare->ShowSlimeDropEffect();
  bare->ShowGoldCoinShower();
}

TEST_F(CameraTest, FollowingHangsTheOuterOnTheArrowAndSetsTheRestOffsetBehindIt) {
  ASSERT_NE(MakeRig(), nullptr);
  MakeBow(Shot::High); // no look toward the earth to roll the outer afterwards
  // A turned outer makes the check meaningful, since losing the rotation on the move to the arrow
  // would go unseen at zero roll.
  outer->SetLocalEulerAngles({0.f, 0.f, 15.f});
  const eng::Quat outerRotation = outer->Rotation();
  // Both world values are taken before Fallow, which moves the outer and so the camera.
  const eng::Vec3 cameraWorld = camera->GetTransform().Position();
  const eng::Vec3 arrowAt{50.f, 30.f, 0.f};
  ZK_Arrow* arrow = MakeArrow(arrowAt);

  camera->Fallow(arrow);

  EXPECT_EQ(camera->Arrow.Get(), arrow);
  EXPECT_EQ(outer->Parent(), &arrow->GetTransform());
  ExpectVec(outer->LocalPosition(), eng::Vec3{0.f}, 1e-5f, "outer on the arrow");
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(outer->Rotation(), outerRotation)), 1.f, 1e-6f) << "outer keeps its turn";
  // The offset that would leave the camera where it stood, seen from the arrow in the outer's
  // turned frame. Here the camera is at about (0.45, 4.19, -7), which is (-49.55, -25.81, -7) from
  // the arrow and (-54.54, -12.10, -7) once the 15 degree roll is undone. The rest offset then
  // lies 10 further back and 1.6 lower.
  const eng::Vec3 kept = glm::inverse(outerRotation) * (cameraWorld - arrowAt);
  const eng::Vec3 expected = kept + eng::Vec3{-10.f, -1.6f, 0.f};
  ExpectVec(camera->OffsetPosition(), expected, 1e-4f, "offset");
  ExpectVec(camera->ReferenceOffsetPosition, expected, 1e-4f, "reference");

  arrow->GetTransform().Translate({100.f, 0.f, 0.f});
  ExpectVec(outer->Position(), arrowAt + eng::Vec3{100.f, 0.f, 0.f}, 1e-4f, "outer moves with the arrow");
}

TEST_F(CameraTest, FollowingAgainSnapsBackToTheRestOffsetAndRestartsNothing) {
  ASSERT_NE(MakeRig(), nullptr);
  MakeBow(Shot::Middle);
  ZK_Arrow* arrow = MakeArrow({0.f, 60.f, 0.f});
  camera->Fallow(arrow);
  const eng::Vec3 reference = camera->ReferenceOffsetPosition;
  // A change in no time lands at once and is taken away from the reference, so the camera now sits
  // (4, 5, 0) off its rest offset and the second Fallow has something to undo.
  camera->ChangeCameraOffsetSmoothly({4.f, 5.f, 0.f}, 0.f);
  RunFor(0.25);
  const float fovMidRise = Fov();

  camera->Fallow(arrow);

  ExpectVec(camera->OffsetPosition(), reference, 1e-6f, "snapped back");
  ExpectVec(camera->ReferenceOffsetPosition, reference, 1e-6f, "the rest offset does not move again");
  EXPECT_EQ(outer->Parent(), &arrow->GetTransform());
  // Half a second after the first Fallow the pulse must be at its 70 degree peak. A pulse begun
  // again by the second call would only be half way through its rise.
  RunFor(0.25);
  EXPECT_NEAR(Fov(), 70.f, 0.3f) << "the pulse went on from " << fovMidRise << " instead of starting over";

  ZK_Arrow* other = MakeArrow({10.f, 60.f, 0.f});
  // Moved off the rest offset again, so the snap back can be seen for the second arrow as well.
  camera->SetOffsetPosition({9.f, 9.f, 9.f});
  camera->Fallow(other);
  EXPECT_EQ(camera->Arrow.Get(), arrow) << "a second arrow does not take over";
  EXPECT_EQ(outer->Parent(), &arrow->GetTransform());
  ExpectVec(camera->OffsetPosition(), reference, 1e-6f, "a second arrow snaps back too");
}

// One row of the strength table: whether the shot widens the view, and whether the outer then
// rolls with the arrow's height.
struct StrengthCase {
  Shot shot;
  bool pulses;
  bool looks;
  const char* name;
};

TEST_F(CameraTest, TheShotStrengthChoosesThePulseAndTheLookTowardTheEarth) {
  const StrengthCase cases[] = {
      {Shot::NoBow, false, true, "no bow"},
      {Shot::Low, false, true, "low"},
      {Shot::Middle, true, true, "middle"},
      {Shot::High, false, false, "high"},
  };
  for (const StrengthCase& c : cases) {
    ASSERT_NE(MakeRig(), nullptr) << c.name;
    MakeBow(c.shot);
    ZK_Arrow* arrow = MakeArrow({0.f, 60.f, 0.f});
    camera->Fallow(arrow);
    // A quarter second is half way up the pulse, about 55 degrees, well clear of both the 50
    // tested here and the resting 40.
    RunFor(0.25);
    if (c.pulses) {
      EXPECT_GT(Fov(), 50.f) << c.name;
    } else {
      EXPECT_FLOAT_EQ(Fov(), 40.f) << c.name;
    }
    // Height 80 gives a roll of -20 + 0.84375 * 30 = 5.3, so a look that runs cannot be mistaken
    // for the 0 of one that does not. At the starting height of 60 it would be -5.
    SetHeight(*arrow, 80.f);
    RunFor(Frame);
    EXPECT_NEAR(Roll(*outer), c.looks ? EarthRoll(80.f) : 0.f, 1e-3f) << c.name;
    // A high shot starts neither the pulse nor the look, so no routine may be left over from the
    // follow.
    if (!c.looks && !c.pulses) {
      EXPECT_EQ(eng::Engine::Routines().RunningCount(), 0u) << c.name << ": nothing left running";
    }
    // Removes this case's bow and rig, so the next case sees only its own bow or none at all. The
    // fixture's pointers are stale until MakeRig runs again.
    eng::Engine::Reset();
  }
}

TEST_F(CameraTest, AMiddleShotWidensByThirtyInHalfASecondThenSettlesToThirtyOverTheRest) {
  ASSERT_NE(MakeRig(), nullptr);
  MakeBow(Shot::Middle);
  camera->Fallow(MakeArrow({0.f, 60.f, 0.f}));
  struct Point {
    int frames; // since the shot
    float fov;
    float tolerance;
  };
  // The pulse climbs from 40 to 70 in 0.5 s and falls from 70 to 30 in the next 2.5 s, each leg
  // eased by itself. At 6 frames a fifth of the climb has passed: 70 - 0.896 * 30 = 43.1. At 60
  // frames a fifth of the fall has passed: 30 + 0.896 * 40 = 65.8. From 185 frames on the pulse is
  // over and the value must be exact.
  const Point timeline[] = {
      {6, 70.f - EaseInOut(0.8f) * 30.f, 0.3f}, // 0.1 s: eased, not linear (46)
      {15, 55.f, 0.3f},                         // 0.25 s: half way up
      {30, 70.f, 0.3f},                         // 0.5 s: the peak
      {60, 30.f + EaseInOut(0.8f) * 40.f, 0.5f},
      {105, 50.f, 0.5f}, // 1.75 s: half way down
      {150, 30.f + EaseInOut(0.2f) * 40.f, 0.5f},
      {185, 30.f, 0.f},
      {240, 30.f, 0.f},
  };
  int done = 0;
  for (const Point& p : timeline) {
    // Only the frames since the previous point are run, because the table counts from the shot.
    RunFor(Frame * (p.frames - done));
    done = p.frames;
    EXPECT_NEAR(Fov(), p.fov, p.tolerance) << "after " << p.frames << " frames";
  }
}

TEST_F(CameraTest, TheLookTowardTheEarthRollsTheOuterByTheArrowHeight) {
  ASSERT_NE(MakeRig(), nullptr);
  MakeBow(Shot::Low);
  outer->SetLocalEulerAngles({0.f, 0.f, 0.f});
  ZK_Arrow* arrow = MakeArrow({0.f, 60.f, 0.f});
  camera->Fallow(arrow);
  struct Case {
    float height;
    float roll;
  };
  // Heights outside 20 to 100 hold the roll at its end values. Between them the curve is eased:
  // height 40 is a quarter of the range, giving -20 + 0.15625 * 30 = -15.3, and 60 is the middle,
  // giving -5.
  const Case cases[] = {{-50.f, -20.f},
                        {20.f, -20.f},
                        {40.f, -20.f + EaseInOut(0.25f) * 30.f},
                        {60.f, -5.f},
                        {80.f, -20.f + EaseInOut(0.75f) * 30.f},
                        {100.f, 10.f},
                        {500.f, 10.f}};
  for (const Case& c : cases) {
    SetHeight(*arrow, c.height);
    RunFor(Frame);
    EXPECT_NEAR(Roll(*outer), c.roll, 1e-3f) << "height " << c.height;
    // The look may only roll the outer, so the other two angles have to stay where they were set.
    EXPECT_NEAR(outer->LocalEulerAngles().x, 0.f, 1e-3f);
    EXPECT_NEAR(outer->LocalEulerAngles().y, 0.f, 1e-3f);
  }
}

TEST_F(CameraTest, TurningIntoTheLookTowardTheEarthEasesFromTheCurrentRollThenHandsOver) {
  ASSERT_NE(MakeRig(), nullptr);
  ZK_Arrow* arrow = MakeArrow({0.f, 60.f, 0.f}); // the look's roll here is -5
  camera->Fallow(arrow);
  // Set after Fallow, so the turn begins 30 degrees away from the roll of -5 it heads for.
  outer->SetLocalEulerAngles({0.f, 0.f, 25.f});
  camera->RotateToLookTowardsEarth(1.f);
  EXPECT_NEAR(Roll(*outer), 25.f, 1e-3f) << "starts from where it was";
  RunFor(0.25);
  // A quarter of the way in, 0.84375 of those 30 degrees are left: -5 + 25.3 = 20.3. At half time
  // 15 are left, giving 10.
  EXPECT_NEAR(Roll(*outer), -5.f + EaseInOut(0.75f) * 30.f, 0.5f);
  RunFor(0.25);
  EXPECT_NEAR(Roll(*outer), 10.f, 0.5f);
  RunFor(0.6);
  EXPECT_NEAR(Roll(*outer), -5.f, 1e-3f);
  SetHeight(*arrow, 100.f);
  RunFor(Frame);
  EXPECT_NEAR(Roll(*outer), 10.f, 1e-3f) << "the look follows the height afterwards";
}

TEST_F(CameraTest, AnOffsetChangeOfNoTimeLandsAtOnceAndCancelsTheRunningOne) {
  ASSERT_NE(MakeRig(), nullptr);
  camera->ReferenceOffsetPosition = {1.f, 2.f, 3.f};
  // A slow change along x that is a quarter of its time in when the next one replaces it.
  camera->ChangeCameraOffsetSmoothly({1.f, 0.f, 0.f}, 2.f);
  RunFor(0.5);
  camera->ChangeCameraOffsetSmoothly({0.f, 3.f, 0.f}, 0.f);
  // Changes are measured from the reference and not from where the camera has got to: (1, 2, 3) -
  // (0, 3, 0) = (1, -1, 3), with no trace of the unfinished move along x.
  ExpectVec(camera->OffsetPosition(), {1.f, -1.f, 3.f}, 1e-6f, "before any frame");
  // Longer than the 1.5 s the slow change had left, so it would show if it were still running.
  RunFor(2.0);
  ExpectVec(camera->OffsetPosition(), {1.f, -1.f, 3.f}, 1e-6f, "the slow change was stopped");
}

TEST_F(CameraTest, AnOffsetChangeEasesInAndOutAtTheEndOfEachFrame) {
  ASSERT_NE(MakeRig(), nullptr);
  const eng::Vec3 start = camera->OffsetPosition(); // (1, 2, 3)
  camera->ReferenceOffsetPosition = {0.f, 0.f, 0.f};
  const eng::Vec3 end{-2.f, 1.f, 0.f};
  // The given change is subtracted from the reference, which is zero here, so passing -end makes
  // the camera finish at end.
  camera->ChangeCameraOffsetSmoothly(-end, 1.f);
  ExpectVec(camera->OffsetPosition(), start, 1e-6f, "nothing before the frame ends");
  // The first frame's end shows the start; every later one a frame's length further on.
  struct Point {
    int frames;
    float share; // of the way still to go
  };
  // Frame 16 is 15 frame lengths in, or 0.25 s, with 0.84375 of the way left: x is -2 + 0.84375 *
  // 3 = 0.53. By frame 62 the second is over and the camera rests at the end.
  const Point points[] = {{1, 1.f}, {16, EaseInOut(0.75f)}, {31, 0.5f}, {46, EaseInOut(0.25f)}, {62, 0.f},
                          {90, 0.f}};
  int done = 0;
  for (const Point& p : points) {
    RunFor(Frame * (p.frames - done));
    done = p.frames;
    ExpectVec(camera->OffsetPosition(), end + p.share * (start - end), 2e-3f,
              "after " + std::to_string(p.frames) + " frames");
  }
}

TEST_F(CameraTest, TheLastRotationStartedWinsAndTheLookTowardTheEarthStops) {
  ASSERT_NE(MakeRig(), nullptr);
  ZK_Arrow* arrow = MakeArrow({0.f, 60.f, 0.f});
  camera->Fallow(arrow);
  // Lets the look put its own roll on the outer first, so start is the pose both turns set out
  // from.
  RunFor(Frame);
  const eng::Quat start = outer->Rotation();
  const eng::Quat longTurn = eng::QuatFromEuler({0.f, 0.f, 40.f});
  const eng::Quat shortTurn = eng::QuatFromEuler({0.f, 0.f, -30.f});
  camera->RotateCameraSmoothly(longTurn, 1.f);
  // Starting a second turn does not cancel the first. Both run, and while they overlap the outer
  // shows the one started last.
  camera->RotateCameraSmoothly(shortTurn, 0.5f);
  // The look would now roll toward 10 degrees, so a look still at work would pull the outer away
  // from both turns.
  SetHeight(*arrow, 100.f);
  RunFor(0.25);
  // Half way through its time the eased share is one half too, and the normalized mean of two
  // rotations is the one midway between them.
  const eng::Quat halfShort = glm::normalize(shortTurn * 0.5f + start * 0.5f);
  EXPECT_NEAR(std::abs(glm::dot(outer->Rotation(), halfShort)), 1.f, 1e-4f) << "the short turn half way";
  RunFor(0.3);
  EXPECT_GT(Roll(*outer), -30.f + 1.f) << "the long turn goes on once the short one is over";
  RunFor(0.6);
  EXPECT_NEAR(Roll(*outer), 40.f, 1e-3f);
  RunFor(0.5);
  EXPECT_NEAR(Roll(*outer), 40.f, 1e-3f) << "no look toward the earth took over";
}

TEST_F(CameraTest, SettingAViewStopsEverySmoothChangeAndEndsAtThePlaceWithTheRestOffset) {
  ASSERT_NE(MakeRig(), nullptr);
  MakeBow(Shot::Low);
  ZK_Arrow* arrow = MakeArrow({0.f, 60.f, 0.f});
  camera->Fallow(arrow);
  const eng::Vec3 reference = camera->ReferenceOffsetPosition;
  // With the look started by the low shot, this offset change and the pulse on the next line make
  // three changes under way when the view is set.
  camera->ChangeCameraOffsetSmoothly({3.f, 0.f, 0.f}, 2.f);
  camera->ShowShotEffect(30.f, 3.f);
  RunFor(0.2);
  camera->StopFallow();
  // Taken right before the view is set, so the later checks can tell a change that stopped at that
  // moment from one that ran on.
  const float fov = Fov();
  const eng::Vec3 from = outer->Position();
  const eng::Vec3 offset = camera->OffsetPosition();
  const eng::Vec3 place{200.f, 10.f, -30.f};

  camera->SetViewSmoothly(place, 1.f);

  EXPECT_TRUE(camera->SetViewSmoothlyActivated);
  RunFor(0.5);
  // At half of the one second the eased share is exactly one half, for the place and for the
  // offset alike.
  ExpectVec(outer->Position(), place + 0.5f * (from - place), 0.05f, "half way there");
  ExpectVec(camera->OffsetPosition(), reference + 0.5f * (offset - reference), 0.01f, "half way back");
  // A look still running would take the roll to 10 degrees at this height, not to the -6 the view
  // ends with.
  SetHeight(*arrow, 100.f);
  RunFor(0.6);
  ExpectVec(outer->Position(), place, 1e-4f, "arrived");
  ExpectVec(camera->OffsetPosition(), reference, 1e-6f, "the offset change was stopped");
  EXPECT_FLOAT_EQ(Fov(), fov) << "the pulse was stopped";
  EXPECT_NEAR(Roll(*outer), -6.f, 0.1f) << "settled in the view's tilt, not the look's roll";
  EXPECT_EQ(eng::Engine::Routines().RunningCount(), 0u);
}

TEST_F(CameraTest, StoppingTheFollowLeavesTheCameraWhereItIs) {
  ASSERT_NE(MakeRig(), nullptr);
  MakeBow(Shot::High);
  ZK_Arrow* arrow = MakeArrow({0.f, 60.f, 0.f});
  outer->SetLocalEulerAngles({0.f, 0.f, 12.f});
  camera->Fallow(arrow);
  arrow->GetTransform().SetPosition({80.f, 40.f, 0.f});
  // Moving and turning the arrow makes the outer's local pose differ from its world pose, so
  // letting go has to carry the world pose over to pass.
  arrow->GetTransform().SetLocalEulerAngles({0.f, 0.f, 20.f});
  RunFor(Frame);
  const eng::Vec3 cameraWorld = camera->GetTransform().Position();
  const eng::Vec3 outerWorld = outer->Position();
  const eng::Quat outerRotation = outer->Rotation();

  camera->StopFallow();

  EXPECT_EQ(outer->Parent(), nullptr);
  ExpectVec(outer->Position(), outerWorld, 1e-4f, "outer");
  ExpectVec(camera->GetTransform().Position(), cameraWorld, 1e-4f, "camera");
  EXPECT_NEAR(std::abs(glm::dot(outer->Rotation(), outerRotation)), 1.f, 1e-6f);
  // Without a parent the outer must no longer take part in the arrow's movement.
  arrow->GetTransform().Translate({100.f, 0.f, 0.f});
  RunFor(Frame);
  ExpectVec(camera->GetTransform().Position(), cameraWorld, 1e-4f, "the arrow flies on alone");
}

// One smooth change for the shared pause test: how to start it, which values show its progress,
// and what those values are at the end. The end list has one entry for each value that read
// returns.
struct PauseCase {
  const char* name;
  std::function<void(ZK_Camera&, eng::Transform& outer)> start;
  std::function<std::vector<float>(ZK_Camera&, eng::Transform& outer)> read;
  std::vector<float> end;
};

TEST_F(CameraTest, PausingFreezesEverySmoothChangeAndItResumesWhereItStood) {
  const PauseCase cases[] = {
      {"offset change",
       [](ZK_Camera& c, eng::Transform&) {
         // The reference offset is left at its initial value, and x goes from the rig's 1 to -4.
         c.ChangeCameraOffsetSmoothly({4.f, 0.f, 0.f}, 1.f);
       },
       [](ZK_Camera& c, eng::Transform&) { return std::vector<float>{c.OffsetPosition().x}; },
       {-4.f}},
      {"rotation",
       [](ZK_Camera& c, eng::Transform&) {
         c.RotateCameraSmoothly(eng::QuatFromEuler({0.f, 0.f, 40.f}), 1.f);
       },
       [](ZK_Camera&, eng::Transform& o) { return std::vector<float>{Roll(o)}; },
       {40.f}},
      {"view",
       [](ZK_Camera& c, eng::Transform&) {
         c.SetViewSmoothly({5.f, 6.f, 7.f}, 1.f);
       },
       [](ZK_Camera&, eng::Transform& o) {
         return std::vector<float>{o.Position().x, o.Position().y, o.Position().z};
       },
       {5.f, 6.f, 7.f}},
      {"shot effect",
       [](ZK_Camera& c, eng::Transform&) { c.ShowShotEffect(30.f, 1.2f); },
       [](ZK_Camera& c, eng::Transform&) { return std::vector<float>{c.Camera()->FieldOfView()}; },
       {30.f}},
      {"turn into the look",
       [](ZK_Camera& c, eng::Transform& o) {
         // Fallow comes first because it moves the outer onto the arrow. The roll set after it
         // gives the turn 30 degrees to cover down to -5.
         c.Fallow(MakeArrow({0.f, 60.f, 0.f}));
         o.SetLocalEulerAngles({0.f, 0.f, 25.f});
         c.RotateToLookTowardsEarth(1.f);
       },
       [](ZK_Camera&, eng::Transform& o) { return std::vector<float>{Roll(o)}; },
       {-5.f}},
  };
  for (const PauseCase& c : cases) {
    ASSERT_NE(MakeRig(), nullptr) << c.name;
    c.start(*camera, *outer);
    RunFor(0.3);

    // The first paused frame still shows the step the last running frame took.
    ZK_Pause::IsActive = true;
    RunFor(Frame);
    const std::vector<float> paused = c.read(*camera, *outer);
    // Longer than the longest change, which takes 1.2 s, so one that counted paused time would be
    // finished once the game resumes.
    RunFor(2.0);
    const std::vector<float> frozen = c.read(*camera, *outer);
    ZK_Pause::IsActive = false;
    RunFor(0.3);
    const std::vector<float> resumed = c.read(*camera, *outer);
    // Brings the unpaused time to 1.4 s, enough for each of the cases to end.
    RunFor(0.8);
    const std::vector<float> finished = c.read(*camera, *outer);

    for (size_t i = 0; i < c.end.size(); ++i) {
      EXPECT_GT(std::abs(paused[i] - c.end[i]), 0.5f) << c.name << ": still under way when paused";
      EXPECT_NEAR(frozen[i], paused[i], 1e-4f) << c.name << ": stood still";
      EXPECT_GT(std::abs(resumed[i] - paused[i]), 0.1f) << c.name << ": moves again";
      EXPECT_GT(std::abs(resumed[i] - c.end[i]), 0.1f) << c.name << ": the paused time was not skipped";
      EXPECT_NEAR(finished[i], c.end[i], 1e-3f) << c.name << ": finished";
    }
    eng::Engine::Reset();
  }
}

} // namespace

// The roll of -15 reads back as 345, and easing plainly from 345 to -5 would swing through 350
// degrees instead of the 10 that are needed.
TEST_F(CameraTest, TurningIntoTheLookTowardTheEarthTakesTheShortWayRound) {
  ASSERT_NE(MakeRig(), nullptr);
  ZK_Arrow* arrow = MakeArrow({0.f, 60.f, 0.f}); // the look's roll here is -5
  camera->Fallow(arrow);
  // The landing's roll, which reads back as 345 degrees.
  outer->SetLocalEulerAngles({0.f, 0.f, -15.f});
  camera->RotateToLookTowardsEarth(1.f);
  // 70 frames are about 1.17 s, which covers the whole one second turn. Checking each frame
  // matters because the end pose is the same whichever way round it went.
  for (int frame = 0; frame < 70; ++frame) {
    RunFor(Frame);
    const eng::Vec3 up = outer->Rotation() * eng::Vec3(0.f, 1.f, 0.f);
    // The cosine of the roll: 0.966 at 15 degrees and 0.996 at 5, so the limit of 0.95 allows the
    // short way but nothing beyond about 18 degrees.
    ASSERT_GT(up.y, 0.95f) << "frame " << frame << ": the view never turns over";
  }
  EXPECT_NEAR(Roll(*outer), -5.f, 1e-3f);
}
