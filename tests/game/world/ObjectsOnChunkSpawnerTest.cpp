/*
 * Checks how a chunk's spawner component turns its JSON fields into child objects. Listed spawners
 * must be there as soon as the chunk is instantiated, while the arrow pickup comes with the first
 * engine step and depends on the chance in the game settings. The tests write small templates
 * under a test root, load them and compare child names and order; broken fields must give a null
 * chunk and one logged error. The last test moves the root to the shipped assets and steps every
 * chunk found there.
 */
#include "game/world/ObjectsOnChunkSpawner.h"
#include "../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/GameSettings.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

class ObjectsOnChunkSpawnerTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    root = dataFolder / "assets";
    // Each template's object name equals its file name, so the names of a chunk's children tell
    // which templates made them.
    for (const char* name : {"Mashroom", "Balloon", "Slime", "Bomb", "Portal"})
      Write(root / "Spawners" / (std::string(name) + ".json"), std::string(R"({"name": ")") + name + "\"}");
    Write(root / "Pickup.json", R"({"name": "Pickup"})");
    eng::Resources::SetRoot(root);
    // A fixed seed makes the drawn places the same on each run, which the spread check over 20
    // pickups relies on.
    eng::Random::Seed(7);
  }

  void TearDown() override {
    // The settings are reached through a static call, so they are cleared here to keep one test's
    // chance out of the next.
    ZK_GameSettings::ResetForTests();
    GameTest::TearDown();
  }

  // A game scene's settings whose asset gives chunks this arrow-pickup chance; replaces the last.
  void UseArrowChance(float chance) {
    if (settings)
      eng::Engine::DestroyImmediate(settings);
    // The loader keeps templates it has read, so a second call needs fresh names: first Tuning0
    // and Tuning0Level, then Tuning1 and Tuning1Level.
    const std::string name = "Tuning" + std::to_string(tunings++);
    Write(root / "Data" / (name + ".json"),
          R"({"type": "ZK_GameSettingsData", "ArrowsProbabilityOfSpawnInEarth": )" + std::to_string(chance) +
              "}");
    Write(root / (name + "Level.json"), R"({"name": "Settings", "components": [{"type": "ZK_GameSettings",
      "_QV_GameSettings": "Data/)" + name + R"(", "_ZK_GameSettings": "Data/)" +
                                            name + R"("}]})");
    settings = eng::Loader::Instantiate(name + "Level");
    // A failed ASSERT leaves only this helper, not the test that called it. The check after it
    // proves that the new chance is really in force.
    ASSERT_NE(settings, nullptr);
    ASSERT_FLOAT_EQ(ZK_GameSettings::Current().ArrowsProbabilityOfSpawnInEarth, chance);
  }

  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is fully on disk before
    // the loader opens the file.
    std::ofstream(file) << text;
  }

  // A chunk whose spawner component has the given extra fields, placed and turned in the world. Each
  // field set gets a template of its own, as the loader keeps templates it has read.
  eng::GameObject* MakeChunk(const std::string& fields) {
    // The size is taken before the insertion, so the first field set becomes Chunk0. A repeated
    // set gets its old name back with added false, and its file is not written again.
    auto [known, added] = templates.try_emplace(fields, "Chunk" + std::to_string(templates.size()));
    // The offset and the 25 degree turn make local and world values differ, so a test can tell
    // which of the two the spawner used.
    if (added)
      Write(root / (known->second + ".json"),
            R"({"name": "Chunk", "position": [1000, 20, 5], "rotation": [0, 0, 25],
        "components": [{"type": "ZK_ObjectsOnChunkSpawner")" +
                (fields.empty() ? "" : ", " + fields) + "}]}");
    return eng::Loader::Instantiate(known->second);
  }

  // Names come in child order, which lets a plain vector comparison check both the order and the
  // number of children.
  static std::vector<std::string> ChildNames(eng::GameObject& chunk) {
    std::vector<std::string> names;
    for (eng::Transform* child : chunk.GetTransform().Children())
      names.push_back(child->Owner().Name());
    return names;
  }

  std::filesystem::path root;
  std::map<std::string, std::string> templates; // fields → template name
  eng::GameObject* settings = nullptr;          // the settings object of UseArrowChance
  int tunings = 0;
};

TEST_F(ObjectsOnChunkSpawnerTest, TheListedSpawnersAreMadeAtCreationInListOrder) {
  struct Case {
    const char* name;
    const char* spawners;
    std::vector<std::string> made;
  };
  const Case cases[] = {
      {"in the written order, not a fixed one",
       R"(["Spawners/Portal", "Spawners/Bomb", "Spawners/Mashroom"])",
       {"Portal", "Bomb", "Mashroom"}},
      {"a kind listed twice is made twice",
       R"(["Spawners/Slime", "Spawners/Balloon", "Spawners/Slime"])",
       {"Slime", "Balloon", "Slime"}},
      {"an empty entry is skipped", R"(["", "Spawners/Balloon", ""])", {"Balloon"}},
      {"an empty list makes nothing", "[]", {}},
  };
  for (const Case& c : cases) {
    eng::GameObject* chunk = MakeChunk(std::string(R"("_spawners": )") + c.spawners);
    ASSERT_NE(chunk, nullptr) << c.name;
    EXPECT_EQ(ChildNames(*chunk), c.made) << c.name;
  }
  // Empty fields leave the _spawners key out altogether, which is a different input from the empty
  // list above.
  EXPECT_EQ(ChildNames(*MakeChunk("")), std::vector<std::string>{}) << "no list: nothing";
}

TEST_F(ObjectsOnChunkSpawnerTest, ABrokenSpawnerListStopsTheLoadNamingTheEntry) {
  struct Case {
    const char* fields;
    const char* message;
  };
  // Indexes in the messages count from zero, so the number 3 in second place is reported as [1].
  // An unknown field stops the load just as a wrong value does.
  const Case cases[] = {
      {R"("_spawners": "Spawners/Bomb")", "ZK_ObjectsOnChunkSpawner._spawners: expected a list"},
      {R"("_spawners": ["Spawners/Bomb", 3])", "ZK_ObjectsOnChunkSpawner._spawners[1]: expected text"},
      {R"("_spawners": ["../Bomb"])", "ZK_ObjectsOnChunkSpawner._spawners[0]"},
      {R"("_bombSpawner": "Spawners/Bomb")", "ZK_ObjectsOnChunkSpawner._bombSpawner: unknown field"},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    EXPECT_EQ(MakeChunk(c.fields), nullptr) << c.fields;
    EXPECT_EQ(log.Count(eng::LogLevel::Error, c.message), 1) << c.fields;
  }
}

TEST_F(ObjectsOnChunkSpawnerTest, ASureChanceLaysAnUprightPickupInsideTheBoundsAtTheFirstFrame) {
  UseArrowChance(1.f);
  std::vector<eng::GameObject*> chunks;
  for (int i = 0; i < 20; ++i) {
    chunks.push_back(MakeChunk(R"("_spawners": ["Spawners/Mashroom"], "_arrowResourceTemplate": "Pickup",
      "_arrowMinX": -30, "_arrowMaxX": 40, "_arrowMinY": 100, "_arrowMaxY": 160)"));
    ASSERT_NE(chunks.back(), nullptr);
    EXPECT_EQ(ChildNames(*chunks.back()), std::vector<std::string>{"Mashroom"})
        << "the pickup waits for Start";
  }
  eng::Engine::Step(1.0 / 60.0);
  // Both extremes start far outside the bounds, so the first pickup replaces them.
  float lowestX = 1e9f, highestX = -1e9f;
  for (eng::GameObject* chunk : chunks) {
    ASSERT_EQ(ChildNames(*chunk), (std::vector<std::string>{"Mashroom", "Pickup"}));
    // The spawner made during the load is child 0, so the pickup laid later is child 1.
    const eng::Transform& pickup = *chunk->GetTransform().GetChild(1);
    // The bounds apply in the chunk's own frame; the chunk's place at x 1000 must not show up
    // here.
    const eng::Vec3 at = pickup.LocalPosition();
    EXPECT_GE(at.x, -30.f);
    EXPECT_LE(at.x, 40.f);
    EXPECT_GE(at.y, 100.f);
    EXPECT_LE(at.y, 160.f);
    EXPECT_FLOAT_EQ(at.z, 0.f);
    const eng::Quat turn = pickup.Rotation();
    // For a unit quaternion w is the cosine of half the angle, and q and -q are the same turn,
    // hence the absolute value. An inherited 25 degrees would give about 0.976 and fail.
    EXPECT_NEAR(std::abs(turn.w), 1.f, 1e-5f) << "upright in the world though the chunk is turned";
    lowestX = std::min(lowestX, at.x);
    highestX = std::max(highestX, at.x);
  }
  EXPECT_GT(highestX - lowestX, 20.f) << "places are drawn, not fixed";
  // A second frame shows that the pickup is laid once and not on each step.
  eng::Engine::Step(1.0 / 60.0);
  EXPECT_EQ(chunks.front()->GetTransform().ChildCount(), 2) << "one pickup per chunk";
}

TEST_F(ObjectsOnChunkSpawnerTest, NoChanceOrNoTemplateLaysNoPickup) {
  struct Case {
    float probability;
    const char* fields;
  };
  // Each case takes away one condition and keeps the other: a template with zero chance, then a
  // sure chance without a template.
  const Case cases[] = {{0.f, R"("_arrowResourceTemplate": "Pickup")"}, {1.f, ""}};
  for (const Case& c : cases) {
    UseArrowChance(c.probability);
    std::vector<eng::GameObject*> chunks;
    chunks.reserve(20);
    for (int i = 0; i < 20; ++i)
      chunks.push_back(MakeChunk(c.fields));
    // Frames must pass before counting, since a pickup never exists right after the load and the
    // check would hold for any chance.
    RunFor(0.1);
    for (eng::GameObject* chunk : chunks) {
      ASSERT_NE(chunk, nullptr);
      EXPECT_EQ(chunk->GetTransform().ChildCount(), 0) << c.probability;
    }
  }
}

TEST_F(ObjectsOnChunkSpawnerTest, ReversedBoundsStopTheLoad) {
  eng::LogCapture log;
  // Only the minimum is given, so it is checked against the default maximum; the next chunk sets
  // both ends itself.
  EXPECT_EQ(MakeChunk(R"("_arrowMinX": 300)"), nullptr);
  EXPECT_EQ(MakeChunk(R"("_arrowMinY": 10, "_arrowMaxY": 5)"), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "_arrowMinX"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "_arrowMinY"), 1);
}

TEST_F(ObjectsOnChunkSpawnerTest, EveryShippedChunkCarriesTheSpawnerAndItsPickup) {
  // This must come before the root changes, because the settings files are written and loaded
  // under the test root.
  UseArrowChance(1.f);
  eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
  const std::filesystem::path chunks = std::filesystem::path(LONGSHOT_ASSETS_DIR) / "Game" / "Chunks";
  int seen = 0;
  for (const auto& file : std::filesystem::directory_iterator(chunks)) {
    const std::string path = "Game/Chunks/" + file.path().stem().string();
    eng::GameObject* chunk = eng::Loader::Instantiate(path);
    ASSERT_NE(chunk, nullptr) << path;
    EXPECT_NE(chunk->GetComponent<ZK_ObjectsOnChunkSpawner>(), nullptr) << path;
    // Shipped chunks may already have children. With 3 before the step, the pickup must be the
    // fourth, at index 3.
    const int before = chunk->GetTransform().ChildCount();
    eng::Engine::Step(1.0 / 60.0);
    ASSERT_EQ(chunk->GetTransform().ChildCount(), before + 1) << path;
    EXPECT_EQ(chunk->GetTransform().GetChild(before)->Owner().Name(), "ArrowPickup") << path;
    ++seen;
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(seen, 8);
}

} // namespace
