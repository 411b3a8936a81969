/*
 * Tests the arrow's flight from push to landing: its impulse, slump, dive and sounds, and what the
 * landing saves, offers and shows. Some tests fly the real path, with Launch and then RunToApex or
 * RunToLanding. Others take the loaded arrow off the bow with FreeArrow, push it with exact
 * numbers and hand it a made-up ground contact, so that no simulated flight blurs the result. Both
 * begin with LoadRun, which gives a fresh arrow. The audio manager and the save lie outside the
 * arrow, so several tests look there for what a flight leaves behind.
 */
#include "RunSceneFixture.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "game/camera/Camera.h"
#include "game/combo/ComboCounter.h"
#include "game/core/GameMaster.h"
#include "game/flight/ArrowCollider.h"
#include "game/hud/DistanceCounter.h"
#include "game/persistence/Profile.h"
#include "game/world/EndlessWorld.h"
#include "game/world/Ground.h"

#include <algorithm>
#include <cmath>

namespace {

class ArrowTest : public RunSceneTest {
protected:
  // A loaded arrow let off the bow by hand, gravity on, for pushes of our own.
  ZK_Arrow* FreeArrow() {
    // Detached from the bow first, then given over to physics, so the arrow's motion comes from
    // the test's push alone. There must be an arrow on the bow.
    ZK_Arrow* arrow = Bow()->CurrentArrow.Get();
    arrow->GetTransform().SetParent(nullptr);
    arrow->SetStatic(false);
    return arrow;
  }

  // Takes the first ground that has a collider, or null if there is none; TouchGround turns that
  // null into a test failure.
  eng::Collider* SomeGround() {
    for (ZK_Ground* ground : eng::Engine::FindObjectsOfType<ZK_Ground>())
      if (auto* collider = ground->Owner().GetComponent<eng::Collider>())
        return collider;
    return nullptr;
  }

  // Calls the contact handler directly, so the landing is complete on return, without a physics
  // step. Only the other collider is filled in.
  void TouchGround(ZK_Arrow& arrow) {
    eng::Contact contact;
    contact.other = SomeGround();
    ASSERT_NE(contact.other, nullptr);
    arrow.OnSolidContact(contact);
  }

  Profile& Save() { return *ZK_GameMaster::Instance()->Profile; }
};

TEST_F(ArrowTest, APushClampsEachAxisToFiveBeforeTheLoad) {
  struct Case {
    eng::Vec3 direction;
    float power, load;
    eng::Vec2 impulse;
  };
  // Direction times power is held between 0 and 5 on each axis, then multiplied by the load. In
  // the first case 1 x 10 = 10 becomes 5, and 5 x 0.5 = 2.5. In the second, x is -1 and becomes 0.
  // In the third nothing is clamped: 0.75 x 1.15 = 0.8625. A zero push still starts the flight.
  const std::vector<Case> cases{
      {{1.f, 1.f, 0.f}, 10.f, 0.5f, {2.5f, 2.5f}},
      {{-1.f, 1.f, 0.f}, 1.f, 1.f, {0.f, 1.f}},
      {{1.f, 0.75f, 0.f}, 1.15f, 1.f, {1.15f, 0.8625f}},
      {{0.f, 0.f, 0.f}, 0.f, 0.f, {0.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    // A new run per case, because speed from the last push would add to the next.
    LoadRun();
    ZK_Arrow* arrow = FreeArrow();
    arrow->Push(c.direction, c.power, c.load);
    // The arrow starts at rest, so its velocity times its mass is the impulse it was given.
    const float mass = arrow->Rigid()->Mass();
    const eng::Vec3 v = arrow->Rigid()->Velocity();
    EXPECT_NEAR(v.x * mass, c.impulse.x, 1e-4f);
    EXPECT_NEAR(v.y * mass, c.impulse.y, 1e-4f);
    EXPECT_EQ(arrow->Step, ZK_Arrow::FlyingStep::Ascent);
    EXPECT_TRUE(arrow->IsActive);
  }
}

TEST_F(ArrowTest, AfterTheApexTheArrowSlumpsWithItsFallSpeedCapped) {
  LoadRun();
  Launch(1.f);
  ZK_Arrow* arrow = Flying();
  EXPECT_EQ(arrow->Step, ZK_Arrow::FlyingStep::Ascent);
  ASSERT_TRUE(RunToApex());
  const float cap = Bow()->FixYvelocityAscent();
  // The cap is written before each physics step; that step's gravity comes on top of it.
  const float oneStep = std::abs(eng::Physics::Gravity().y) * eng::Time::FixedStep();
  // Falling is negative, so the fastest fall is the smallest value seen.
  float slowest = 0.f;
  for (int i = 0; i < 600 && !arrow->StickIn; ++i) {
    Steps(1);
    // The step just taken may have landed the arrow, so StickIn is checked again here.
    if (arrow->Step == ZK_Arrow::FlyingStep::Slump && !arrow->StickIn)
      slowest = std::min(slowest, arrow->Rigid()->Velocity().y);
  }
  // The fall must come within 1 of the cap and pass it by no more than one step of gravity. With a
  // cap of -100 and 5 gained per step, readings from -105.05 up to just under -99 would pass.
  EXPECT_LT(slowest, cap + 1.f) << "it does reach the cap";
  EXPECT_GE(slowest, cap - oneStep * 1.01f);
}

TEST_F(ArrowTest, HoldingDivesOnlyWhenThePressStartsAfterTheApex) {
  LoadRun();
  Launch(1.f);
  ZK_Arrow* arrow = Flying();
  // A press during the ascent, held through the apex, does nothing.
  eng::Input::InjectPointerDown(DragStart);
  Steps(2);
  ASSERT_TRUE(RunToApex());
  Steps(10);
  EXPECT_EQ(arrow->Step, ZK_Arrow::FlyingStep::Slump);
  // The held press has to end first, since only a new press after the apex can start a dive.
  eng::Input::InjectPointerUp(DragStart);
  Steps(2);

  const eng::Vec3 beforeDive = arrow->Rigid()->Velocity();
  eng::Input::InjectPointerDown(DragStart);
  Steps(2);
  ASSERT_EQ(arrow->Step, ZK_Arrow::FlyingStep::Diving);
  RunFor(0.5);
  // Half a second at 1.5 per second gives 0.75; the tolerance leaves room for the steps in which
  // the dive began.
  EXPECT_NEAR(arrow->DivingTime(), 0.75f, 0.06f) << "1.5 per real second";
  const eng::Vec2 dive = Bow()->FixVelocityDiving();
  const float oneStep = std::abs(eng::Physics::Gravity().y) * eng::Time::FixedStep();
  EXPECT_NEAR(arrow->Rigid()->Velocity().x, dive.x, std::abs(dive.x) * 0.01f);
  // The dive speed is set before the physics step, whose gravity then adds one step's worth of
  // fall.
  EXPECT_NEAR(arrow->Rigid()->Velocity().y, dive.y - oneStep, oneStep * 0.05f + 0.5f);
  // Both arrows move right and down, so the steeper path has the more negative ratio: -2 is
  // steeper than -0.5.
  EXPECT_LT(dive.y / dive.x, beforeDive.y / beforeDive.x) << "a dive is steeper than the slump";
  RunFor(0.5);
  EXPECT_NEAR(arrow->DivingTime(), 1.5f, 0.06f);

  eng::Input::InjectPointerUp(DragStart);
  Steps(2);
  EXPECT_EQ(arrow->Step, ZK_Arrow::FlyingStep::Slump);
  EXPECT_FLOAT_EQ(arrow->DivingTime(), 0.f);
  EXPECT_GT(arrow->Rigid()->Velocity().x, dive.x) << "the slump goes on with its speed from before the dive";
}

TEST_F(ArrowTest, TheDiveValueCountsRealTimeWhateverTheTimeScale) {
  LoadRun();
  Launch(1.f);
  ASSERT_TRUE(RunToApex());
  ZK_Arrow* arrow = Flying();
  // At a scale of 1 real and scaled time would agree and the test could not tell them apart. At a
  // scale of 2, a dive counted in scaled time would read 3 instead of 1.5.
  ASSERT_GT(eng::Time::Scale(), 1.f) << "a normal shot plays faster than real time";
  arrow->StartDiving();
  RunFor(1.0);
  EXPECT_NEAR(arrow->DivingTime(), 1.5f, 0.08f);
}

// The audio manager outlives every run, so whatever a dive leaves on it piles up over a session.
class DiveTrackTest : public ArrowTest {
protected:
  static int DiveTracks() {
    const auto& tracks = ZK_AudioManager::Instance()->Tracks();
    return static_cast<int>(
        std::count_if(tracks.begin(), tracks.end(),
                      [](const ZK_AudioManager::Track& track) { return track->Id == "arrow_flight_Fast"; }));
  }
  // Emitters are counted apart from tracks, because a track could be removed and leave its
  // component on the manager's object.
  static size_t ManagerEmitters() {
    return ZK_AudioManager::Instance()->Owner().GetComponents<eng::SoundEmitter>().size();
  }
  // A frame's worth of dives: each starts the whoosh and stops it again.
  static void Dive(ZK_Arrow& arrow, int times) {
    // No step runs between the dives, so cleanup that waits for a later frame cannot hide a
    // pile-up. The assertion returns from this helper alone, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    for (int i = 0; i < times; ++i) {
      arrow.StartDiving();
      ASSERT_EQ(arrow.Step, ZK_Arrow::FlyingStep::Diving);
      arrow.StopDiving();
    }
  }
};

TEST_F(DiveTrackTest, ThousandsOfDivesKeepOneTrackOnTheManager) {
  LoadRun();
  Launch(1.f);
  ASSERT_TRUE(RunToApex());
  ZK_Arrow* arrow = Flying();
  // Counted before the first dive, as the manager may already hold emitters for other sounds.
  // Dives may add one at most.
  const size_t emittersBefore = ManagerEmitters();
  ASSERT_NO_FATAL_FAILURE(Dive(*arrow, 3000));
  Steps(2);
  EXPECT_EQ(DiveTracks(), 1);
  EXPECT_LE(ManagerEmitters(), emittersBefore + 1);
}

TEST_F(DiveTrackTest, EachDiveStartsTheWhooshAgainAndItsEndStopsIt) {
  LoadRun();
  Launch(1.f);
  ASSERT_TRUE(RunToApex());
  ZK_Arrow* arrow = Flying();
  for (int dive = 0; dive < 3; ++dive) {
    arrow->StartDiving();
    // Expects the dive's track to be the newest; the check on its id guards that.
    const ZK_AudioManager::Track& track = ZK_AudioManager::Instance()->Tracks().back();
    ASSERT_EQ(track->Id, "arrow_flight_Fast");
    EXPECT_TRUE(track->IsPlaying()) << "dive " << dive;
    EXPECT_FALSE(track->Source->Loop());
    // The dive before played for 0.2 seconds, so a whoosh that merely resumed would not be at 0.
    EXPECT_FLOAT_EQ(track->Source->PlaybackTime(), 0.f) << "from its beginning";
    RunFor(0.2);
    arrow->StopDiving();
    EXPECT_FALSE(track->IsPlaying()) << "dive " << dive;
  }
}

TEST_F(DiveTrackTest, TheNextRunsArrowLeavesNoTrackOfTheLastOneBehind) {
  for (int run = 0; run < 3; ++run) {
    LoadRun();
    Launch(1.f);
    ASSERT_TRUE(RunToApex());
    ASSERT_NO_FATAL_FAILURE(Dive(*Flying(), 5));
  }
  // After three runs with dives the count is still 1, the last run's own. Tracks that outlived
  // their arrow would make it 3.
  ASSERT_EQ(DiveTracks(), 1);
  // This run has no dive, so any track found belongs to an arrow that is gone.
  LoadRun();
  EXPECT_EQ(DiveTracks(), 0) << "the arrow that dived went with its scene, and its track with it";
}

TEST_F(ArrowTest, LandingSavesTheBestDistanceOnlyWhenItGrows) {
  struct Case {
    int saved;
    float distance;
    int expected;
  };
  // The distance is cut to a whole number before it is compared. 120.9 becomes 120 and does not
  // beat 120, 121.2 becomes 121 and does, 35.5 is stored as 35, and 80 leaves 500 alone.
  for (const Case& c :
       {Case{120, 120.9f, 120}, Case{120, 121.2f, 121}, Case{0, 35.5f, 35}, Case{500, 80.f, 500}}) {
    SCOPED_TRACE(c.distance);
    LoadRun();
    Save().Set(ProfileVariableType::ZK_MaxArrowDistance, c.saved, true);
    ZK_Arrow* arrow = FreeArrow();
    // A small push is enough to set the arrow flying, so that the contact counts as a landing.
    arrow->Push({1.f, 1.f, 0.f}, 1.f, 0.1f);
    // Moving the start back, instead of the arrow forward, gives the exact distance: position
    // minus StartX is c.distance. No step may come between this and the contact.
    arrow->StartX = arrow->GetTransform().Position().x - c.distance;
    TouchGround(*arrow);
    // The default of -1 cannot be mistaken for a saved distance.
    EXPECT_EQ(Save().LoadDefault<int>(ProfileVariableType::ZK_MaxArrowDistance, -1), c.expected);
  }
}

TEST_F(ArrowTest, StickingIntoTheGroundEndsTheFlightOnce) {
  LoadRun();
  int hits = 0;
  int completions = 0;
  AddService<TestCompletion>()->show = [&] { ++completions; };
  ZK_Arrow* arrow = FreeArrow();
  arrow->OnHitEvent.Subscribe([&] { ++hits; });
  arrow->Push({1.f, 1.f, 0.f}, 1.f, 0.2f);
  TouchGround(*arrow);
  TouchGround(*arrow); // a second piece of ground in the same step
  // The first contact sets StickIn, and the second must not report another hit or end the run
  // again.
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(arrow->StickIn);
  EXPECT_FALSE(arrow->IsActive);
  EXPECT_EQ(arrow->Step, ZK_Arrow::FlyingStep::Static);
  // Kinematic and without collisions, the body stays where it struck.
  EXPECT_TRUE(arrow->Rigid()->IsKinematic());
  EXPECT_FALSE(arrow->Rigid()->DetectCollisions());
  EXPECT_TRUE(arrow->ArrowCollider()->IsLocked());
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f) << "time runs normally again";
}

TEST_F(ArrowTest, TheLandingOffersTheSecondWindOnlyForAComboOfFourNotUsedYet) {
  struct Case {
    int combo;
    bool used;
    bool offer;
  };
  // Three is too low, four is enough, and a second wind already used rules out the offer however
  // high the combo.
  for (const Case& c :
       {Case{3, false, false}, Case{4, false, true}, Case{4, true, false}, Case{12, true, false}}) {
    // Names the case by one number: a combo of 4 reads 40 when unused and 41 when used.
    SCOPED_TRACE(c.combo * 10 + c.used);
    LoadRun();
    int offers = 0, completions = 0;
    TestSecondWind* secondWind = AddService<TestSecondWind>();
    secondWind->show = [&] { ++offers; };
    secondWind->used = [&] { return c.used; };
    AddService<TestCompletion>()->show = [&] { ++completions; };
    ASSERT_NE(ZK_ComboCounter::Instance(), nullptr);
    ZK_ComboCounter::Instance()->SetValue(c.combo);
    ZK_Arrow* arrow = FreeArrow();
    arrow->Push({1.f, 1.f, 0.f}, 1.f, 0.2f);
    TouchGround(*arrow);
    // The landing leads to the offer or to the end screen, never both; the end screen waits while
    // the offer is up.
    EXPECT_EQ(offers, c.offer ? 1 : 0);
    EXPECT_EQ(completions, c.offer ? 0 : 1);
  }
}

TEST_F(ArrowTest, TheLandingShakesTheArrowBrieflyAndPullsTheCameraBackToFrameIt) {
  AddService<TestCompletion>(); // an end screen holds the scene
  LoadRun();
  ClearMonsters();
  Launch(0.7f);
  ZK_Camera* camera = ZK_Camera::Instance();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(RunToLanding());
  ZK_Arrow* arrow = Flying();
  // An arrow in flight has no parent, so finding one here shows the landing put the pivot in
  // place.
  eng::Transform* edge = arrow->GetTransform().Parent();
  ASSERT_NE(edge, nullptr) << "the arrow hangs from its shake pivot";
  const eng::Vec3 landingOffset =
      camera->LandingOffset(arrow->GetTransform().Position(), eng::QuatFromEuler(ZK_Camera::LandingTurn));
  float widest = 0.f;
  const float start = edge->EulerAngles().x;
  for (int i = 0; i < 12; ++i) {
    Steps(1);
    // Takes the difference the short way round the circle. From 350 to 10 degrees: 340 + 180 =
    // 520, modulo 360 is 160, minus 180 is -20, a swing of 20. A plain difference would report
    // 340.
    float swing = std::fmod(std::abs(edge->EulerAngles().x - start) + 180.f, 360.f) - 180.f;
    widest = std::max(widest, std::abs(swing));
  }
  EXPECT_GT(widest, 5.f) << "a visible quiver in its first fifth of a second";
  // This comes on top of the twelve steps above, so the shake has had more than its full time.
  RunFor(ZK_Arrow::LandingShakeSeconds);
  const eng::Vec3 settled = edge->EulerAngles();
  Steps(30);
  EXPECT_NEAR(edge->EulerAngles().x, settled.x, 1e-3f) << "the shake is over in half a second";
  RunFor(ZK_Camera::LandingSeconds);
  // Compares the two offsets as points, so a drift on any axis shows.
  EXPECT_NEAR(glm::distance(camera->OffsetPosition(), landingOffset), 0.f, 0.05f);
}

TEST_F(ArrowTest, TheCounterShowsTheDistanceAndKeepsItAfterTheLanding) {
  LoadRun();
  ClearMonsters(); // a landing in the meadow
  ZK_DistanceCounter* counter = ZK_DistanceCounter::Instance();
  ASSERT_NE(counter, nullptr);
  Launch(0.8f);
  RunFor(1.0);
  ZK_Arrow* arrow = Flying();
  EXPECT_EQ(counter->CompletedGameDistance, static_cast<int>(arrow->Distance()));
  EXPECT_GT(counter->CompletedGameDistance, 0);
  ASSERT_TRUE(RunToLanding());
  Steps(1);
  const int landed = counter->CompletedGameDistance;
  // The counter has let go of the arrow, which is why the number cannot change afterwards.
  EXPECT_EQ(counter->MeasuredArrow(), nullptr);
  EXPECT_EQ(landed, Save().LoadDefault<int>(ProfileVariableType::ZK_MaxArrowDistance, 0));
  Steps(20);
  EXPECT_EQ(counter->CompletedGameDistance, landed);
}

TEST_F(ArrowTest, TheWorldNeverShowsAGapUnderTheFlight) {
  LoadRun();
  Launch(1.f);
  ZK_EndlessWorld* world = eng::Engine::FindObjectOfType<ZK_EndlessWorld>();
  ASSERT_NE(world, nullptr);
  // Ends at the landing; the limit on real time stops a flight that never lands from hanging the
  // test.
  while (!Flying()->StickIn && eng::Time::RealNow() < 60.0) {
    Steps(5);
    const float x = Flying()->GetTransform().Position().x;
    const auto& chunks = world->ActiveChunks();
    ASSERT_FALSE(chunks.empty());
    // A chunk's position is its centre, so half a size to the left is its edge. With a size of
    // 1000 and centres at 500 and 1500, covered starts at 0, becomes 1000, and the next left edge
    // must be 1000. The chunks have to come in order from left to right.
    float covered = chunks.front()->GetTransform().Position().x - world->ChunkSize() / 2;
    for (const auto& chunk : chunks) {
      const float left = chunk->GetTransform().Position().x - world->ChunkSize() / 2;
      ASSERT_NEAR(left, covered, 1e-2f) << "chunks join without a gap";
      covered = left + world->ChunkSize();
    }
    ASSERT_GT(covered, x + 2000.f) << "the world reaches well ahead of the arrow";
  }
  EXPECT_TRUE(Flying()->StickIn);
}

} // namespace

TEST_F(ArrowTest, ThePauseHoldsTheCollidersTimedSwitchOff) {
  LoadRun();
  ZK_Arrow* arrow = FreeArrow();
  arrow->DisableColliderOnTime();
  // The switch-off is already running when the pause begins. The flag is shared by the whole game,
  // so it is cleared again below.
  ZK_Pause::IsActive = true;
  RunFor(1.0);
  EXPECT_TRUE(arrow->ArrowCollider()->IsColliderDisabled) << "paused, the switch-off waits";
  ZK_Pause::IsActive = false;
  // The wait is measured after the pause, with a tenth of a second to spare.
  RunFor(ZK_ArrowCollider::BounceDisableSeconds + 0.1);
  EXPECT_FALSE(arrow->ArrowCollider()->IsColliderDisabled);
}
