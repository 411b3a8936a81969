// The bouncers in the shipped game scene: the chunks' spawners make them, each kind only from its
// distance on, and the slimes of the first chunks wait for the first shot to grow in.

#include "../../flight/RunSceneFixture.h"
#include "engine/core/Random.h"
#include "game/objects/bouncers/Balloon.h"
#include "game/objects/bouncers/BalloonSpawner.h"
#include "game/objects/bouncers/Bomb.h"
#include "game/objects/bouncers/BombSpawner.h"
#include "game/objects/bouncers/Geyser.h"
#include "game/objects/bouncers/GeyserSpawner.h"
#include "game/objects/bouncers/Mashroom.h"
#include "game/objects/bouncers/MashroomSpawner.h"
#include "game/objects/bouncers/Portal.h"
#include "game/objects/bouncers/PortalSpawner.h"
#include "game/objects/bouncers/Slime.h"
#include "game/objects/bouncers/SlimeSpawner.h"

namespace {

class RunBouncersTest : public RunSceneTest {
protected:
  // The start distance of the first spawner of a kind in the scene.
  template <typename Spawner>
  static int StartOf() {
    Spawner* spawner = eng::Engine::FindObjectOfType<Spawner>();
    return spawner ? spawner->StartSpawnDistance() : -1;
  }

  // Every bouncer of a kind lies at least at its spawner's start distance.
  template <typename Kind, typename Spawner>
  static void ExpectNoneBeforeItsStart() {
    const int start = StartOf<Spawner>();
    for (Kind* bouncer : eng::Engine::FindObjectsOfType<Kind>())
      EXPECT_GE(bouncer->GetTransform().Parent()->Position().x, static_cast<float>(start))
          << bouncer->Owner().Name();
  }
};

TEST_F(RunBouncersTest, EveryChunkMakesTheBouncerSpawnersAndSlimesStandFromTheFirstChunkOn) {
  eng::Random::Seed(3);
  LoadRun();
  EXPECT_GT(StartOf<ZK_BalloonSpawner>(), 0);
  EXPECT_GT(StartOf<ZK_BombSpawner>(), 0);
  EXPECT_GT(StartOf<ZK_PortalSpawner>(), 0);
  EXPECT_GT(StartOf<ZK_MashroomSpawner>(), 0);
  EXPECT_NE(eng::Engine::FindObjectOfType<ZK_SlimeSpawner>(), nullptr);

  const std::vector<ZK_Slime*> slimes = eng::Engine::FindObjectsOfType<ZK_Slime>();
  ASSERT_FALSE(slimes.empty());
  bool nearTheBow = false;
  for (ZK_Slime* slime : slimes) {
    nearTheBow = nearTheBow || slime->GetTransform().Position().x < 600.f;
    EXPECT_EQ(slime->GetTransform().Find("Look")->LocalScale().x, 0.f) << "waiting for the first shot";
  }
  EXPECT_TRUE(nearTheBow);

  // Fly a whole shot: the world makes chunks ahead of the arrow as it goes.
  Launch();
  ASSERT_TRUE(RunToLanding());
  ExpectNoneBeforeItsStart<ZK_Balloon, ZK_BalloonSpawner>();
  ExpectNoneBeforeItsStart<ZK_Bomb, ZK_BombSpawner>();
  ExpectNoneBeforeItsStart<ZK_Portal, ZK_PortalSpawner>();
  ExpectNoneBeforeItsStart<ZK_Mashroom, ZK_MashroomSpawner>();
  ExpectNoneBeforeItsStart<ZK_Geyser, ZK_GeyserSpawner>();
  EXPECT_LE(eng::Engine::FindObjectsOfType<ZK_Bomb>().size(), 1u);
  EXPECT_LE(eng::Engine::FindObjectsOfType<ZK_Portal>().size(), 1u);
  for (ZK_Slime* slime : eng::Engine::FindObjectsOfType<ZK_Slime>())
    EXPECT_GT(slime->GetTransform().Find("Look")->LocalScale().x, 0.f) << "grown in with the shot";
}

} // namespace
