/*
 * Flies whole shots through the shipped scene and checks which monster takes the arrow, what it
 * pays, and what is saved and reported. Each case sets up its services and any saved kid first,
 * then loads the scene, subscribes to the bow's events and launches, because the pig and the bow
 * exist once the scene is loaded. The launch strength picks the outcome: 0.85 meets the pig, 1
 * carries over it to the next monster.
 */
#include "../../flight/RunSceneFixture.h"
#include "engine/io/PreferenceStore.h"
#include "game/camera/Camera.h"
#include "game/core/GameSettings.h"
#include "game/core/KindTuning.h"
#include "game/economy/CoinsCurrency.h"
#include "game/meta/couples/Couples.h"
#include "game/meta/matching/MonstersMatching.h"
#include "game/objects/monsters/HitMonsters.h"
#include "game/objects/monsters/Monster.h"
#include "game/objects/monsters/MonsterScreens.h"
#include "game/objects/monsters/MonsterSpawner.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"

namespace {

// The shipped game scene with its monsters: the pig waits ahead of the bow, and the list's next
// monsters follow it.
class MonsterRunTest : public RunSceneTest {
protected:
  static ZK_MonsterSpawner* Spawner() { return eng::Engine::FindObjectOfType<ZK_MonsterSpawner>(); }
};

TEST_F(MonsterRunTest, AMiddlingShotIsTakenByThePigWhichPaysAndEndsTheRunOnTheCompletionView) {
  int completions = 0;
  auto* completion = AddService<TestCompletion>();
  completion->show = [&] { ++completions; };
  LoadRun();
  // This has to come after LoadRun, since loading the scene replaces the registration made by
  // AddService.
  eng::Services::Provide<ZK_CompletionScreen>(completion); // in place of the game window's own
  ZK_Monster* pig = Spawner()->TargetMonster();
  ASSERT_NE(pig, nullptr);
  ASSERT_EQ(pig->ID, 1);
  std::vector<int> hit;
  // A dynamic_cast to a reference throws if the target is no monster, so a wrong kind of target
  // fails the case instead of recording a false ID.
  Bow()->OnMonsterHitEvent.Subscribe(
      [&](ZK_Arrow&, ZK_ArrowTarget& target) { hit.push_back(dynamic_cast<ZK_Monster&>(target).ID); });
  Launch(0.85f);
  ASSERT_TRUE(RunToLanding());
  EXPECT_EQ(hit, std::vector<int>{1});
  EXPECT_TRUE(pig->IsStand) << "it stopped before the arrow reached it";
  EXPECT_NE(Spawner()->TargetMonster(), pig) << "the next monster took over";
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->FoundCoins(), 100u);
  EXPECT_TRUE(eng::PreferenceStore::HasKey(PrefsKeys::MonsterShootKey(1)));
  // Monster 0 seeds the list without being shot, so this first hit already makes two entries,
  // enough for the matching screen to open instead of the completion view.
  EXPECT_EQ(ZK_HitMonsters::Ids(), (std::vector<int>{0, 1}));
  EXPECT_EQ(completions, 0) << "the pig pairs with the sheep: the matching screen takes the run";
  ASSERT_NE(ZK_MonstersMatching::Instance(), nullptr);
  EXPECT_EQ(ZK_MonstersMatching::Instance()->NewMonsterId(), 1);
  EXPECT_EQ(ZK_MonstersMatching::Instance()->ShotMonster(), pig);
  EXPECT_EQ(CountEvents("ZK_first_shot_monster_1"), 1);
  EXPECT_EQ(CountEvents("ZK_shot_monster"), 1);
  Steps(150);
  // The position compared is that of the camera's parent node, after some frames for it to arrive.
  const eng::Vec3 outer = eng::Camera::Main()->GetTransform().Parent()->Position();
  EXPECT_LT(glm::distance(outer, pig->CameraPosAfterShot()), 1.f) << "the camera frames the shot";
}

TEST_F(MonsterRunTest, TheNextRunMeetsThePigAgainButItPaysOnlyOnce) {
  AddService<TestCompletion>();
  // Nothing saved is cleared between the passes: the pig's shot key from the first one keeps the
  // second from paying or sending the first-shot event again, while the found coins count from
  // zero in each run.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    LoadRun();
    Launch(0.85f);
    ASSERT_TRUE(RunToLanding());
    EXPECT_EQ(ZK_CoinsCurrency::Instance()->FoundCoins(), run == 0 ? 100u : 0u);
  }
  EXPECT_EQ(CountEvents("ZK_first_shot_monster_1"), 1);
  EXPECT_EQ(CountEvents("ZK_shot_monster"), 2);
  EXPECT_EQ(ZK_HitMonsters::Ids(), (std::vector<int>{0, 1}));
}

TEST_F(MonsterRunTest, AStrongShotFliesOverThePigAndMeetsTheNextMonster) {
  AddService<TestCompletion>();
  LoadRun();
  int hitId = -1;
  Bow()->OnMonsterHitEvent.Subscribe(
      [&](ZK_Arrow&, ZK_ArrowTarget& target) { hitId = dynamic_cast<ZK_Monster&>(target).ID; });
  Launch(1.f);
  ASSERT_TRUE(RunToLanding());
  EXPECT_EQ(hitId, 2) << "the list's entry 2";
  EXPECT_EQ(ZK_HitMonsters::Ids(), (std::vector<int>{0, 2}));
}

TEST_F(MonsterRunTest, APigWithEveryKidMadeThrowsTheArrowOnAndPaysTheBounce) {
  // The pig (entry 1) has one couple to make, with the sheep (entry 0): its kid is made.
  AddService<TestCompletion>();
  auto couples = ZK_Couples::Current();
  const ZK_Couple* couple =
      couples->GetCouple(Character::CharacterType::Pig, Character::CharacterType::Sheep);
  // Adds the couple if the shipped data lacks it, so there is an ID to save a kid under either
  // way.
  if (!couple)
    couple = &couples->CoupleList().emplace_back("PigSheep", Character::CharacterType::Pig,
                                                 Character::CharacterType::Sheep, "", "", eng::Color{1.f});
  // The kid is saved before the scene loads, so the pig is already complete when the run starts.
  ZK_GameMaster::PlayerProfile()->SaveKid(couple->Id());
  LoadRun();
  ZK_Monster* pig = Spawner()->TargetMonster();
  ASSERT_TRUE(pig->AllChildrenCreated());
  int bounces = 0;
  Bow()->OnMonsterBounceEvent.Subscribe(
      [&](ZK_Arrow&, ZK_ArrowTarget& target) { bounces += &target == pig ? 1 : 0; });
  Launch(0.85f);
  // Stepping stops at the bounce, so the checks below see the arrow still in flight and the coins
  // of that one bounce.
  ASSERT_TRUE(eng::Engine::StepUntil([&] { return bounces > 0; }, 30 * 60)) << "the look-ahead found the pig";
  EXPECT_FALSE(Flying()->StickIn) << "the arrow flies on";
  EXPECT_TRUE(Flying()->IsActive);
  // The drops are read from the tuning, so a change of that number does not break the case.
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->FoundCoins(),
            50u + static_cast<uint64_t>(ZK_GameSettings::Tuning<ZK_MonsterTuning>().CoinDrops));
  EXPECT_EQ(pig->KidsCount(), 1) << "it became a jumper";
  ASSERT_TRUE(RunToLanding());
  EXPECT_EQ(bounces, 1);
}

} // namespace
