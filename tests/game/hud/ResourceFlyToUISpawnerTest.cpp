// The coins a bounce throws to the counter: a few icons, gone once they arrive.

#include "../flight/RunSceneFixture.h"

#include "engine/core/GameObject.h"
#include "game/hud/ResourceFlyToUISpawner.h"

namespace {

class CoinFlyTest : public RunSceneTest {};

TEST_F(CoinFlyTest, ABouncersCoinsFlyAtMostFiveIconsThatGoOnceTheyArrive) {
  LoadRun();
  auto* spawner = eng::Engine::FindObjectOfType<ZK_ResourceFlyToUISpawner>();
  ASSERT_NE(spawner, nullptr) << "the run's scene carries the coin fly";
  const eng::Vec3 ahead = Bow()->CurrentArrow->GetTransform().Position() + eng::Vec3(40.f, 5.f, 0.f);

  // The five-icon limit holds for each burst, not for the total: 12 coins fly as 5 icons, and 2
  // more coins add 2, which gives 7.
  Bow()->OnCoinEffectEvent.Invoke(12, ahead);
  EXPECT_EQ(spawner->Flying(), 5);
  Bow()->OnCoinEffectEvent.Invoke(2, ahead);
  EXPECT_EQ(spawner->Flying(), 7);
  // With true as the third argument the limit is off, so 8 coins add 8 icons to the 7 already
  // flying.
  spawner->ShowCoinEffect(ahead, 8, true);
  EXPECT_EQ(spawner->Flying(), 15) << "a caller may ask for every coin";

  // All three bursts start at the same moment, so one wait covers them.
  RunFor(ZK_ResourceFlyToUISpawner::BurstSeconds + ZK_ResourceFlyToUISpawner::SweepSeconds - 0.1);
  EXPECT_EQ(spawner->Flying(), 15);
  RunFor(0.3);
  EXPECT_EQ(spawner->Flying(), 0);
  Steps(1);
  EXPECT_EQ(eng::Engine::Find("Coin"), nullptr) << "the icons are gone";
}

} // namespace
