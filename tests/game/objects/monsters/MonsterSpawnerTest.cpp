#include "MonsterFixture.h"

#include "game/objects/monsters/MonsterSpawner.h"

namespace {

// A spawner over a list of its own, with the first target placed under it (the list's entry 1),
// and a bare arrow the case moves along x by hand.
class MonsterSpawnerTest : public MonsterTest {
protected:
  void Build(const std::vector<std::pair<int, float>>& monsters, float firstStop) {
    const std::string list = WriteList(monsters);
    const int first = monsters.at(1).first;
    Write(root / "Spawner.json", R"({"name": "Monsters", "components": [{"type": "ZK_MonsterSpawner",
        "_QV_monstersData": ")" + list +
                                     R"(", "_targetMonster": "First"}],
        "children": [{"name": "First", "template": "M)" +
                                     std::to_string(first) +
                                     R"(", "position": [500, 0, 0], "scale": [0.5, 0.5, 0.5]}]})");
    spawner = eng::Loader::Instantiate("Spawner")->GetComponent<ZK_MonsterSpawner>();
    ASSERT_NE(spawner, nullptr);
    // The scene's own copy carries its numbers itself.
    spawner->TargetMonster()->StopMovingDistance = firstStop;
    spawner->TargetMonster()->OffsetXArrow = 500.f;
    arrow = eng::Engine::CreateObject("Arrow")->AddComponent<ZK_Arrow>();
    Step();
  }

  // The arrow at x, then one frame.
  void FlyTo(float x) {
    arrow->GetTransform().SetPosition({x, 100.f, 0.f});
    Step();
  }

  static void Step() { eng::Engine::Step(1.f / 60.f); }

  std::string TargetName() const {
    ZK_Monster* target = spawner->TargetMonster();
    return target ? target->Owner().Name() : "";
  }

  ZK_MonsterSpawner* spawner = nullptr;
  ZK_Arrow* arrow = nullptr;
};

TEST_F(MonsterSpawnerTest, TheTargetRunsAheadGrowingThenStandsAndTheNextEntryTakesOver) {
  Build({{0, 100.f}, {1, 100.f}, {2, 300.f}, {3, 400.f}, {4, 500.f}}, 200.f);
  ZK_Monster* first = spawner->TargetMonster();
  FlyTo(100.f);
  EXPECT_FLOAT_EQ(first->GetTransform().Position().x, 600.f) << "its offset ahead of the arrow";
  EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 0.75f) << "half way from half to full size";
  EXPECT_FALSE(first->IsStand);

  FlyTo(200.f);
  EXPECT_TRUE(first->IsStand);
  EXPECT_FLOAT_EQ(first->GetTransform().Position().x, 600.f) << "it stays where it stopped";
  ZK_Monster* second = spawner->TargetMonster();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ID, 2) << "the spawner starts at entry 2";
  EXPECT_EQ(second->MaxChildrenCount, 2);
  EXPECT_FLOAT_EQ(second->StopMovingDistance, 300.f);
  EXPECT_FLOAT_EQ(second->StopCameraDistance(), 120.f);
  EXPECT_EQ(second->CameraPosAfterShotShift, eng::Vec3(-90.f, 40.f, 0.f));
  EXPECT_FLOAT_EQ(second->GetTransform().LocalScale().x, 0.5f) << "made at half its size";
  EXPECT_EQ(spawner->StartArrowPos().x, 200.f);

  FlyTo(350.f);
  EXPECT_FLOAT_EQ(second->GetTransform().Position().x, 850.f);
  EXPECT_FLOAT_EQ(second->GetTransform().LocalScale().x, 0.75f);

  FlyTo(500.f);
  EXPECT_TRUE(second->IsStand);
  EXPECT_EQ(TargetName(), "M3");
  FlyTo(900.f);
  EXPECT_EQ(TargetName(), "") << "entry 4, the last, is never shown";
  EXPECT_EQ(spawner->MonsterNumber(), 4);
  FlyTo(5000.f);
  EXPECT_EQ(eng::Engine::FindObjectsOfType<ZK_Monster>().size(), 3u);
}

TEST_F(MonsterSpawnerTest, AListOfThreeEntriesShowsNoMonsterAfterTheFirst) {
  Build({{0, 100.f}, {1, 100.f}, {2, 300.f}}, 200.f);
  FlyTo(250.f);
  EXPECT_EQ(TargetName(), "");
  EXPECT_EQ(eng::Engine::FindObjectsOfType<ZK_Monster>().size(), 1u);
}

TEST_F(MonsterSpawnerTest, WithoutAnArrowTheSpawnerWaits) {
  Build({{0, 100.f}, {1, 100.f}, {2, 300.f}}, 200.f);
  eng::Engine::DestroyImmediate(&arrow->Owner());
  Step();
  EXPECT_EQ(TargetName(), "First");
  // The next arrow found carries on from where the first one started.
  arrow = eng::Engine::CreateObject("Arrow")->AddComponent<ZK_Arrow>();
  FlyTo(150.f);
  EXPECT_EQ(TargetName(), "First");
  EXPECT_FLOAT_EQ(spawner->TargetMonster()->GetTransform().Position().x, 650.f);
}

TEST_F(MonsterSpawnerTest, ASkipBringsTheTargetNearerOrCarriesThroughSeveralMonsters) {
  struct Case {
    const char* name;
    float skip;
    std::vector<std::string> targets; // frame after frame
    float remainder;                  // left once the skip is used up
  };
  const Case cases[] = {
      // 100 flown + 50 skipped of 200: the target comes 50 sooner.
      {"WithinTheTarget", 50.f, {"First", "First"}, 0.f},
      // 100 + 150 passes the first (200) by 50, which the second (300) absorbs.
      {"IntoTheNext", 150.f, {"M2", "M2"}, 0.f},
      // 100 + 1000: 900 past the first, 600 past the second (300), 200 past the third (400),
      // which the fourth (500) absorbs; one monster a frame.
      {"ThroughSeveral", 1000.f, {"M2", "M3", "M4", "M4"}, 0.f},
      // 100 + 2000 runs past the last monster shown; what is left waits with no one to take it.
      {"PastTheLastMonster", 2000.f, {"M2", "M3", "M4", ""}, 700.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Build({{0, 100.f}, {1, 100.f}, {2, 300.f}, {3, 400.f}, {4, 500.f}, {5, 100.f}}, 200.f);
    FlyTo(100.f);
    spawner->SkipDistance(c.skip);
    std::vector<std::string> seen;
    for (size_t i = 0; i < c.targets.size(); ++i) {
      FlyTo(100.f);
      seen.push_back(TargetName());
    }
    EXPECT_EQ(seen, c.targets);
    EXPECT_FLOAT_EQ(spawner->RemainderSkippingDistance(), c.remainder);
  }
}

TEST_F(MonsterSpawnerTest, ASkipWithinTheTargetMovesItsStartBack) {
  Build({{0, 100.f}, {1, 100.f}, {2, 300.f}, {3, 300.f}}, 200.f);
  FlyTo(100.f);
  spawner->SkipDistance(50.f);
  EXPECT_FLOAT_EQ(spawner->StartArrowPos().x, -50.f);
  FlyTo(149.f);
  EXPECT_EQ(TargetName(), "First");
  FlyTo(151.f);
  EXPECT_EQ(TargetName(), "M2");
}

TEST_F(MonsterSpawnerTest, AShownMonsterWithEveryKidMadeTakesItsScaleIfShotAndPassesTheArrowIn) {
  Build({{0, 100.f}, {1, 100.f}, {2, 300.f}, {3, 400.f}}, 200.f);
  auto* kids = eng::Engine::CreateObject("Kids")->AddComponent<TestKids>();
  kids->made = {{KindOf(2), KindOf(0)}, {KindOf(2), KindOf(1)}};
  FlyTo(200.f);
  ZK_Monster* second = spawner->TargetMonster();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->AllChildrenCreated());
  EXPECT_FLOAT_EQ(second->GetTransform().LocalScale().x, 0.4f) << "half of its scale once shot";
  EXPECT_EQ(second->KidsCount(), 2);
  EXPECT_EQ(Count("monster_became_jumper"), 1);
}

} // namespace
