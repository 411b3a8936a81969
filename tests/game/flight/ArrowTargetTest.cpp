#include "RunSceneFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/camera/Camera.h"
#include "game/combo/ComboCounter.h"
#include "game/core/GameSettings.h"
#include "game/core/KindTuning.h"
#include "game/economy/CoinsCurrency.h"
#include "game/flight/ArrowCollider.h"
#include "game/flight/ArrowTarget.h"
#include "game/ui/AudioManager.h"

#include <algorithm>

namespace {

// A monster standing in the arrow's way, as the look-ahead sees one: it only records what the
// arrow does to it.
class StandInMonster : public ZK_ArrowTarget {
  // Shoot and DisableCollider count their calls, which tells the two outcomes apart: a shot raises
  // shots, a bounce raises colliderOffs. Counting, instead of setting a flag, also exposes a
  // second hit.
  ENG_TYPE(StandInMonster)
public:
  // False makes the arrow stick and shoot; true makes it bounce and fly on.
  bool allChildren = false;
  int shots = 0;
  int colliderOffs = 0;
  eng::Vec3 cameraPlace{0.f, 80.f, 0.f};

  bool AllChildrenCreated() const override { return allChildren; }
  float StopCameraDistance() const override { return 300.f; }
  eng::Vec3 CameraPosAfterShot() const override { return cameraPlace; }
  void Shoot() override { ++shots; }
  void DisableCollider() override { ++colliderOffs; }
};

class ArrowTargetTest : public RunSceneTest {
protected:
  // A monster on the flight line, the given distance ahead of the arrow's tip.
  StandInMonster* MonsterAhead(float distance, bool allChildren) {
    // Needs an arrow already in flight, as it is used without a null check.
    ZK_Arrow* arrow = Flying();
    // The distance runs from the tip to the monster's centre. The box is 16 wide, so its near face
    // is about 8 closer: 150 leaves roughly 142 to fly.
    const eng::Vec3 at = arrow->Sharper()->Position() + arrow->Direction * distance;
    eng::GameObject* object = eng::Engine::CreateObject("Monster");
    object->GetTransform().SetPosition(at);
    object->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(16.f));
    auto* monster = object->AddComponent<StandInMonster>();
    // Set before the next step, so the arrow finds the right answer the first time it looks.
    monster->allChildren = allChildren;
    return monster;
  }
};

TEST_F(ArrowTargetTest, AMonsterAheadIsFlownIntoAndShot) {
  LoadRun();
  Launch(0.7f);
  RunFor(0.3);
  ZK_Arrow* arrow = Flying();
  // With no direction the monster would be placed on the tip itself and there would be nothing to
  // fly to.
  ASSERT_GT(glm::length(arrow->Direction), 0.5f);
  StandInMonster* monster = MonsterAhead(150.f, false);
  Steps(2);
  EXPECT_FALSE(Bow()->CanControllArrow) << "the player no longer steers once the arrow locks on";
  EXPECT_FALSE(Bow()->CheckAhead);
  EXPECT_TRUE(ZK_Camera::Instance()->SetViewSmoothlyActivated);
  // Ends on the first shot, or gives up after 180 steps.
  const bool shot = eng::Engine::StepUntil([&] { return monster->shots > 0; }, 3 * 60);
  ASSERT_TRUE(shot);
  EXPECT_EQ(monster->shots, 1);
  EXPECT_TRUE(arrow->StickIn);
  EXPECT_FALSE(arrow->IsActive);
  EXPECT_FALSE(arrow->Model()->Owner().ActiveSelf()) << "the arrow disappears into the monster";
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f);
  // Thirty more steps beside the same monster would reveal a repeated shot.
  Steps(30);
  EXPECT_EQ(monster->shots, 1);
}

TEST_F(ArrowTargetTest, AMonsterWithAllItsChildrenSendsTheArrowOn) {
  LoadRun();
  int coins = 0;
  // Subscribed before the launch so that no coins of this flight are missed.
  Bow()->OnCoinsFoundEvent.Subscribe([&](int n) { coins += n; });
  Launch(0.7f);
  RunFor(0.3);
  ZK_Arrow* arrow = Flying();
  StandInMonster* monster = MonsterAhead(200.f, true);
  Steps(2);
  EXPECT_FALSE(Bow()->CanControllArrow);
  EXPECT_FALSE(ZK_Camera::Instance()->SetViewSmoothlyActivated) << "the camera keeps following";
  const bool bounced = eng::Engine::StepUntil([&] { return monster->colliderOffs > 0; }, 3 * 60);
  ASSERT_TRUE(bounced);
  EXPECT_EQ(monster->shots, 0);
  EXPECT_TRUE(Bow()->CanControllArrow);
  EXPECT_TRUE(arrow->IsActive);
  EXPECT_FALSE(arrow->StickIn);
  EXPECT_EQ(arrow->Step, ZK_Arrow::FlyingStep::Ascent) << "pushed on";
  EXPECT_FALSE(arrow->ArrowCollider()->IsLocked());
  // The drop count is read from the tuning, so changing it there does not break the test.
  EXPECT_EQ(coins, 50 + ZK_GameSettings::Tuning<ZK_MonsterTuning>().CoinDrops);
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->FoundCoins(), static_cast<uint64_t>(coins))
      << "the run's found coins";
  const auto senders = ZK_ComboCounter::Instance()->Senders();
  EXPECT_NE(std::find(senders.begin(), senders.end(), ZK_ComboCounter::BounceSender::Monster), senders.end());
  const eng::Vec2 push = ZK_GameSettings::Tuning<ZK_MonsterTuning>().ShotDirection;
  const float mass = arrow->Rigid()->Mass();
  // Velocity times mass equals the push alone, so the speed the arrow came in with was dropped and
  // not added to. Only x is compared, because gravity alters y.
  EXPECT_NEAR(arrow->Rigid()->Velocity().x * mass, push.x, 0.05f);
}

TEST_F(ArrowTargetTest, AMonsterTheArrowDropsOntoBeforeTheLookAheadFindsItTakesTheArrow) {
  LoadRun();
  // Keeps the scene's own monsters from taking the arrow first.
  ClearMonsters();
  Launch(0.7f);
  RunFor(0.3);
  ZK_Arrow* arrow = Flying();
  // Around the arrow's tip, so the look-ahead ray starts inside it and never sees it.
  eng::GameObject* object = eng::Engine::CreateObject("Monster");
  // The centre is 4 ahead of the tip and the box reaches 20 each way, so the tip begins inside.
  object->GetTransform().SetPosition(arrow->Sharper()->Position() + arrow->Direction * 4.f);
  object->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(40.f));
  auto* monster = object->AddComponent<StandInMonster>();
  ASSERT_TRUE(eng::Engine::StepUntil([&] { return monster->shots > 0; }, 60));
  EXPECT_TRUE(arrow->StickIn);
  Steps(30);
  EXPECT_EQ(monster->shots, 1);
}

// Monsters at 250 are found elsewhere in these tests, so the ray's reach lies between that and
// 700.
TEST_F(ArrowTargetTest, AMonsterBeyondReachChangesNothing) {
  LoadRun();
  Launch(0.7f);
  RunFor(0.3);
  StandInMonster* monster = MonsterAhead(700.f, false); // past the look-ahead ray
  Steps(2);
  EXPECT_TRUE(Bow()->CanControllArrow);
  EXPECT_TRUE(Bow()->CheckAhead);
  EXPECT_EQ(monster->shots, 0);
}

} // namespace

TEST_F(ArrowTargetTest, AMonsterThatGoesWhileTheArrowFliesToItReleasesTheArrowAndTheRunEnds) {
  for (bool allChildren : {false, true}) {
    SCOPED_TRACE(allChildren ? "sends on" : "sticks");
    LoadRun();
    Launch(0.7f);
    RunFor(0.3);
    StandInMonster* monster = MonsterAhead(250.f, allChildren);
    Steps(2);
    // Without the lock there would be nothing to release, and the checks below would pass for no
    // reason.
    ASSERT_FALSE(Bow()->CheckAhead) << "the arrow locked on";
    // The monster pointer must not be used after this.
    eng::Engine::Destroy(&monster->Owner());
    Steps(2);
    EXPECT_TRUE(Bow()->CanControllArrow);
    EXPECT_TRUE(RunToLanding()) << "the arrow flies on and lands";
  }
}

TEST_F(ArrowTargetTest, FlyingIntoMonstersRunAfterRunLeavesNoTrackBehind) {
  auto towards = [] {
    int n = 0;
    for (const auto& track : ZK_AudioManager::Instance()->Tracks())
      n += track->Id == "arrow_TowardsTarget" ? 1 : 0;
    return n;
  };
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    LoadRun();
    // Checked before the launch: a track left by the previous run would make this 1 from the
    // second pass on.
    EXPECT_EQ(towards(), 0) << "the last run's arrow took its track with it";
    Launch(0.7f);
    RunFor(0.3);
    StandInMonster* monster = MonsterAhead(150.f, false);
    ASSERT_TRUE(eng::Engine::StepUntil([&] { return monster->shots > 0; }, 3 * 60));
    EXPECT_EQ(towards(), 1);
  }
}
