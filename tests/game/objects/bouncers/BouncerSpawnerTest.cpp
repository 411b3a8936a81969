// Where and when the chunks' spawners place their bouncers, on a fixed seed: the distance each kind
// waits for, one bomb and one portal at most, and the slimes of every chunk with their extras.

#include "BouncerFixture.h"
#include "game/objects/bouncers/Balloon.h"
#include "game/objects/bouncers/Bomb.h"
#include "game/objects/bouncers/BombSpawner.h"
#include "game/objects/bouncers/BouncerSpawnerBase.h"
#include "game/objects/bouncers/Geyser.h"
#include "game/objects/bouncers/GeyserSpawner.h"
#include "game/objects/bouncers/Mashroom.h"
#include "game/objects/bouncers/MashroomSpawner.h"
#include "game/objects/bouncers/Portal.h"
#include "game/objects/bouncers/PortalSpawner.h"
#include "game/objects/bouncers/Slime.h"
#include "game/objects/bouncers/SlimeSpawner.h"
#include "game/world/EndlessWorld.h"

#include <ostream>
#include <set>

namespace {

// Tests build chunks, let one frame pass so that the spawners decide, then count the bouncers
// beneath each chunk. The tuning is class-wide, so a test can force a chance to 0 or 1 before that
// frame.
class SpawnerTest : public BouncerTest {
protected:
  // A chunk at a world x with one shipped spawner on it; it decides in the next frame.
  eng::GameObject* Chunk(const std::string& spawner, float x) {
    eng::GameObject* chunk = eng::Engine::CreateObject("Chunk");
    // Placed before the spawner is attached, because the spawner compares the chunk's x with its
    // start distance.
    chunk->GetTransform().SetPosition({x, 0.f, 0.f});
    eng::GameObject* made =
        eng::Loader::Instantiate("Game/Bouncers/Spawners/" + spawner, &chunk->GetTransform());
    // A non-fatal check, as a function that returns a value cannot use ASSERT; a missing spawner
    // is reported and the chunk is still returned.
    EXPECT_NE(made, nullptr) << spawner;
    return chunk;
  }

  template <typename T>
  static int Count(eng::GameObject* chunk) {
    // Counts within the chunk only, so several chunks can stand in one world without mixing their
    // results.
    return static_cast<int>(chunk->GetComponentsInChildren<T>().size());
  }

  static int StartOf(eng::GameObject* chunk) {
    return chunk->GetComponentInChildren<ZK_BouncerSpawnerBase>()->StartSpawnDistance();
  }

  // Slime chunks with no extras due and no big slime.
  static void PlainSlimes() {
    // Far above the number of levels the bounce upgrade grants, so the extras pass for already
    // handed out.
    ZK_SlimeSpawner::QuantitySpawners = 1000;
    ZK_SlimeSpawner::BigSlimesProbabilityOfSpawn = 0.f;
  }
};

// One kind that appears once per chunk when its chance is certain. The last member is a function
// because the chance must be set after SetUp, whose settings load writes the shipped one.
struct Gate {
  const char* spawner;
  std::function<int(eng::GameObject*)> count;
  std::function<void()> certain; // makes the kind appear on every chunk past its distance
};

void PrintTo(const Gate& gate, std::ostream* out) { *out << gate.spawner; }

class StartDistanceTest : public SpawnerTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(StartDistanceTest, NothingBeforeTheStartLessTheSkippedDistanceAndOneFromItOn) {
  const Gate& gate = GetParam();
  gate.certain();
  // So far behind the start that it never spawns; it serves to read the start distance.
  eng::GameObject* probe = Chunk(gate.spawner, -1e6f);
  const int authored = StartOf(probe);
  EXPECT_GT(authored, 0);
  // The skipped distance comes off the start, truncated toward zero.
  ZK_EndlessWorld::SkipDistance = 400.5f;
  const int start = StartOf(probe);
  // The half unit shows where the cut is made. From 1000, 599.5 remains and becomes 599, which is
  // 401 less; cutting the skipped distance to 400 first would give 600.
  EXPECT_EQ(start, authored - 401);
  eng::GameObject* before = Chunk(gate.spawner, static_cast<float>(start - 1));
  // The start itself counts as reached, so the two chunks one unit apart must differ.
  eng::GameObject* from = Chunk(gate.spawner, static_cast<float>(start));
  eng::Engine::Step(Frame);
  EXPECT_EQ(gate.count(probe), 0);
  EXPECT_EQ(gate.count(before), 0);
  EXPECT_EQ(gate.count(from), 1);
}

// A free copy of the fixture's counter: that one is protected and cannot be named in the table
// below.
template <typename T>
int CountOf(eng::GameObject* chunk) {
  return static_cast<int>(chunk->GetComponentsInChildren<T>().size());
}

// Balloons are tested separately, by their share of many chunks.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StartDistanceTest,
    ::testing::Values(
        Gate{"BombSpawner", CountOf<ZK_Bomb>, [] { ZK_BombSpawner::ProbabilityOfSpawn = 1.f; }},
        Gate{"PortalSpawner", CountOf<ZK_Portal>, [] { ZK_PortalSpawner::ProbabilityOfSpawn = 1.f; }},
        Gate{"MashroomSpawner", CountOf<ZK_Mashroom>, [] { ZK_MashroomSpawner::ProbabilityOfSpawn = 1.f; }},
        Gate{"GeyserSpawner", CountOf<ZK_Geyser>, [] { ZK_GeyserSpawner::ProbabilityOfSpawn = 1.f; }}),
    [](const auto& info) { return std::string(info.param.spawner); });

TEST_F(SpawnerTest, BalloonsWaitForTheirDistanceThenComeWithTheirChance) {
  eng::GameObject* probe = Chunk("BalloonSpawner", -1e6f);
  const int start = StartOf(probe);
  std::vector<eng::GameObject*> before, after;
  for (int i = 0; i < 60; ++i) {
    // Steps back 10 units at a time from one short of the start, so the nearest misses are
    // covered; the others step forward a chunk's length of 550 from the start itself.
    before.push_back(Chunk("BalloonSpawner", static_cast<float>(start - 1 - i * 10)));
    after.push_back(Chunk("BalloonSpawner", static_cast<float>(start + i * 550)));
  }
  eng::Engine::Step(Frame);
  int early = 0, late = 0;
  for (eng::GameObject* chunk : before)
    early += Count<ZK_Balloon>(chunk);
  for (eng::GameObject* chunk : after)
    late += Count<ZK_Balloon>(chunk);
  EXPECT_EQ(early, 0);
  // 60 chunks at the shipped chance below space: about a third of them.
  const float chance = ZK_GameSettings::Tuning<ZK_BalloonTuning>().ProbabilityOfSpawnS1;
  // The tolerance of 0.15 is 9 chunks out of 60, about two and a half standard deviations at a
  // chance of one third. The fixed seed makes the outcome repeat.
  EXPECT_NEAR(static_cast<float>(late) / 60.f, chance, 0.15f);
  for (eng::GameObject* chunk : after)
    for (ZK_Balloon* balloon : chunk->GetComponentsInChildren<ZK_Balloon>()) {
      EXPECT_LE(balloon->GetTransform().LocalPosition().y, 800.f);
      EXPECT_GE(balloon->GetTransform().LocalPosition().y, 100.f);
    }
}

TEST_F(SpawnerTest, AtMostOneBombAndOnePortalLiveAndAGoneOneMakesRoomAgain) {
  ZK_BombSpawner::ProbabilityOfSpawn = 1.f;
  ZK_PortalSpawner::ProbabilityOfSpawn = 1.f;
  std::vector<eng::GameObject*> chunks;
  for (int i = 0; i < 4; ++i) {
    chunks.push_back(Chunk("BombSpawner", 50000.f + 550.f * static_cast<float>(i)));
    chunks.push_back(Chunk("PortalSpawner", 50000.f + 550.f * static_cast<float>(i)));
  }
  eng::Engine::Step(Frame);
  // With the chance at 1 for all four chunks, only the limit can have kept the other three empty.
  EXPECT_EQ(eng::Engine::FindObjectsOfType<ZK_Bomb>().size(), 1u);
  EXPECT_EQ(eng::Engine::FindObjectsOfType<ZK_Portal>().size(), 1u);
  EXPECT_FLOAT_EQ(ZK_BombSpawner::QuantityOnMap, 1.f);

  // The chunk that holds the bomb goes with it.
  for (eng::GameObject* chunk : chunks)
    if (Count<ZK_Bomb>(chunk) > 0)
      eng::Engine::Destroy(chunk);
  eng::Engine::Step(Frame);
  // The count is class-wide and has to fall when a bomb is destroyed along with its chunk; if it
  // stayed at 1, no later chunk could have one.
  EXPECT_FLOAT_EQ(ZK_BombSpawner::QuantityOnMap, 0.f);
  eng::GameObject* next = Chunk("BombSpawner", 60000.f);
  eng::Engine::Step(Frame);
  EXPECT_EQ(Count<ZK_Bomb>(next), 1);
}

TEST_F(SpawnerTest, AChunkShortOfTwentyThousandGetsTwoSmallSlimesAndFromItOnOne) {
  PlainSlimes();
  eng::GameObject* first = Chunk("SlimeSpawner", 0.f);
  // One unit short of the limit and exactly on it, to pin down that 20000 already belongs to the
  // far side.
  eng::GameObject* shortOf = Chunk("SlimeSpawner", 19999.f);
  eng::GameObject* at = Chunk("SlimeSpawner", 20000.f);
  eng::GameObject* beyond = Chunk("SlimeSpawner", 90000.f);
  eng::Engine::Step(Frame);
  EXPECT_EQ(Count<ZK_Slime>(first), 2) << "slimes come from the first chunk";
  EXPECT_EQ(Count<ZK_Slime>(shortOf), 2);
  EXPECT_EQ(Count<ZK_Slime>(at), 1);
  EXPECT_EQ(Count<ZK_Slime>(beyond), 1);
}

TEST_F(SpawnerTest, ABigSlimeComesFirstAndNoTwoSlimesShareAGroundPoint) {
  ZK_SlimeSpawner::BigSlimesProbabilityOfSpawn = 1.f;
  bow->Bounce = 5.f; // extras due on every chunk
  std::vector<eng::GameObject*> chunks;
  for (int i = 0; i < 6; ++i)
    chunks.push_back(Chunk("SlimeSpawner", 550.f * static_cast<float>(i)));
  eng::Engine::Step(Frame);
  for (eng::GameObject* chunk : chunks) {
    std::vector<ZK_Slime*> slimes = chunk->GetComponentsInChildren<ZK_Slime>();
    // The farthest chunk is at 2750, well short of 20000, so each one is due two small slimes.
    // Fatal, because the checks below rely on this number.
    ASSERT_EQ(slimes.size(), 5u) << "one big, two small and two extras fill the five points";
    int big = 0;
    std::set<float> points;
    for (ZK_Slime* slime : slimes) {
      big += slime->IsBigSlime() ? 1 : 0;
      // The x alone tells the points apart; the z is scattered by up to 50 either way. A set drops
      // duplicates, so a shared point would leave fewer than five.
      points.insert(slime->GetTransform().LocalPosition().x);
      EXPECT_EQ(slime->GetTransform().LocalPosition().y, 0.f);
      EXPECT_LE(std::abs(slime->GetTransform().LocalPosition().z), 50.f);
    }
    EXPECT_EQ(big, 1);
    EXPECT_EQ(points.size(), 5u);
  }
}

// The bounce upgrade, how many chunks then get extras, and the number of levels used up by the
// end.
struct Extras {
  float bounce;
  int chunksWithExtras;
  int levels;
};

void PrintTo(const Extras& extras, std::ostream* out) { *out << "bounce " << extras.bounce; }

class ExtraSlimesTest : public SpawnerTest, public ::testing::WithParamInterface<Extras> {};

TEST_P(ExtraSlimesTest, TheExtrasFollowTheBounceUpgradeThreeChunksALevel) {
  ZK_SlimeSpawner::BigSlimesProbabilityOfSpawn = 0.f;
  // The expected numbers hold for a power step below the first space, so the test stops if the bow
  // starts beyond it.
  ASSERT_LT(bow->PowerStep, ZK_GameSettings::Current().StepForFirstSpace);
  bow->Bounce = GetParam().bounce;
  ASSERT_EQ(ZK_SlimeSpawner::Counter(), 0);
  ASSERT_EQ(ZK_SlimeSpawner::QuantitySpawners, 0);
  // Far chunks get one small slime of their own, so the extras show as 3.
  std::vector<int> counts;
  // Fourteen chunks go past the nine of the larger case, so the end of the extras is seen in both.
  for (int i = 0; i < 14; ++i) {
    eng::GameObject* chunk = Chunk("SlimeSpawner", 30000.f + 550.f * static_cast<float>(i));
    // A frame for each chunk makes the spawners decide in order; created together, nothing here
    // would fix which of them took the extras.
    eng::Engine::Step(Frame);
    counts.push_back(Count<ZK_Slime>(chunk));
  }
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(counts[static_cast<size_t>(i)], i < GetParam().chunksWithExtras ? 3 : 1) << "chunk " << i;
  EXPECT_EQ(ZK_SlimeSpawner::QuantitySpawners, GetParam().levels);

  LoadSettings();
  EXPECT_EQ(ZK_SlimeSpawner::QuantitySpawners, 0) << "a new run counts afresh";
}

// A level is used up after three chunks, and there is one more level than the bounce value: bounce
// 2 gives 3 levels and 9 chunks, bounce 0 gives 1 level and 3 chunks.
INSTANTIATE_TEST_SUITE_P(Bounces, ExtraSlimesTest, ::testing::Values(Extras{2.f, 9, 3}, Extras{0.f, 3, 1}),
                         [](const auto& info) {
                           return "Bounce" + std::to_string(static_cast<int>(info.param.bounce));
                         });

} // namespace
