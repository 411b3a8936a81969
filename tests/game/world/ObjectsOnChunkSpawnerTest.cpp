#include "game/world/ObjectsOnChunkSpawner.h"
#include "../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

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
    for (const char* name :
         {"Mashroom", "Balloon", "Slime", "Bomb", "SmallTrain", "Portal", "Mimik", "Train"})
      Write(root / "Spawners" / (std::string(name) + ".json"), std::string(R"({"name": ")") + name + "\"}");
    Write(root / "Pickup.json", R"({"name": "Pickup"})");
    eng::Resources::SetRoot(root);
    eng::Random::Seed(7);
  }

  void TearDown() override {
    ZK_ObjectsOnChunkSpawner::ArrowsProbabilityOfSpawn = 0.f;
    GameTest::TearDown();
  }

  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // A chunk whose spawner component has the given extra fields, placed and turned in the world. Each
  // field set gets a template of its own, as the loader keeps templates it has read.
  eng::GameObject* MakeChunk(const std::string& fields) {
    auto [known, added] = templates.try_emplace(fields, "Chunk" + std::to_string(templates.size()));
    if (added)
      Write(root / (known->second + ".json"),
            R"({"name": "Chunk", "position": [1000, 20, 5], "rotation": [0, 0, 25],
        "components": [{"type": "ZK_ObjectsOnChunkSpawner")" +
                (fields.empty() ? "" : ", " + fields) + "}]}");
    return eng::Loader::Instantiate(known->second);
  }

  static std::vector<std::string> ChildNames(eng::GameObject& chunk) {
    std::vector<std::string> names;
    for (eng::Transform* child : chunk.GetTransform().Children())
      names.push_back(child->Owner().Name());
    return names;
  }

  std::filesystem::path root;
  std::map<std::string, std::string> templates; // fields → template name
};

TEST_F(ObjectsOnChunkSpawnerTest, TheChunkIsStaticTheTuningFills) {
  ZK_ObjectsOnChunkSpawnerStatics::ArrowsProbabilityOfSpawn = 0.35f;
  EXPECT_FLOAT_EQ(ZK_ObjectsOnChunkSpawner::ArrowsProbabilityOfSpawn, 0.35f);
}

TEST_F(ObjectsOnChunkSpawnerTest, SpawnersAreMadeAtCreationInTheirFixedOrderAndEmptyOnesAreSkipped) {
  // Written in an order other than the made one; slime and portal are left out.
  eng::GameObject* chunk = MakeChunk(R"("_trainSpawner": "Spawners/Train", "_mimikSpawner": "Spawners/Mimik",
    "_smallTrainSpawner": "Spawners/SmallTrain", "_bombSpawner": "Spawners/Bomb", "_slimeSpawner": "",
    "_balloonSpawner": "Spawners/Balloon", "_mashroomSpawner": "Spawners/Mashroom")");
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(ChildNames(*chunk),
            (std::vector<std::string>{"Mashroom", "Balloon", "Bomb", "SmallTrain", "Mimik", "Train"}));

  eng::GameObject* all =
      MakeChunk(R"("_mashroomSpawner": "Spawners/Mashroom", "_balloonSpawner": "Spawners/Balloon",
    "_slimeSpawner": "Spawners/Slime", "_bombSpawner": "Spawners/Bomb", "_smallTrainSpawner": "Spawners/SmallTrain",
    "_portalSpawner": "Spawners/Portal", "_mimikSpawner": "Spawners/Mimik", "_trainSpawner": "Spawners/Train")");
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(ChildNames(*all), (std::vector<std::string>{"Mashroom", "Balloon", "Slime", "Bomb", "SmallTrain",
                                                        "Portal", "Mimik", "Train"}));
}

TEST_F(ObjectsOnChunkSpawnerTest, ASureChanceLaysAnUprightPickupInsideTheBoundsAtTheFirstFrame) {
  ZK_ObjectsOnChunkSpawner::ArrowsProbabilityOfSpawn = 1.f;
  std::vector<eng::GameObject*> chunks;
  for (int i = 0; i < 20; ++i) {
    chunks.push_back(MakeChunk(R"("_mashroomSpawner": "Spawners/Mashroom", "_arrowResourceTemplate": "Pickup",
      "_arrowMinX": -30, "_arrowMaxX": 40, "_arrowMinY": 100, "_arrowMaxY": 160)"));
    ASSERT_NE(chunks.back(), nullptr);
    EXPECT_EQ(ChildNames(*chunks.back()), std::vector<std::string>{"Mashroom"})
        << "the pickup waits for Start";
  }
  eng::Engine::Step(1.0 / 60.0);
  float lowestX = 1e9f, highestX = -1e9f;
  for (eng::GameObject* chunk : chunks) {
    ASSERT_EQ(ChildNames(*chunk), (std::vector<std::string>{"Mashroom", "Pickup"}));
    const eng::Transform& pickup = *chunk->GetTransform().GetChild(1);
    const eng::Vec3 at = pickup.LocalPosition();
    EXPECT_GE(at.x, -30.f);
    EXPECT_LE(at.x, 40.f);
    EXPECT_GE(at.y, 100.f);
    EXPECT_LE(at.y, 160.f);
    EXPECT_FLOAT_EQ(at.z, 0.f);
    const eng::Quat turn = pickup.Rotation();
    EXPECT_NEAR(std::abs(turn.w), 1.f, 1e-5f) << "upright in the world though the chunk is turned";
    lowestX = std::min(lowestX, at.x);
    highestX = std::max(highestX, at.x);
  }
  EXPECT_GT(highestX - lowestX, 20.f) << "places are drawn, not fixed";
  eng::Engine::Step(1.0 / 60.0);
  EXPECT_EQ(chunks.front()->GetTransform().ChildCount(), 2) << "one pickup per chunk";
}

TEST_F(ObjectsOnChunkSpawnerTest, NoChanceOrNoTemplateLaysNoPickup) {
  struct Case {
    float probability;
    const char* fields;
  };
  const Case cases[] = {{0.f, R"("_arrowResourceTemplate": "Pickup")"}, {1.f, ""}};
  for (const Case& c : cases) {
    ZK_ObjectsOnChunkSpawner::ArrowsProbabilityOfSpawn = c.probability;
    std::vector<eng::GameObject*> chunks;
    for (int i = 0; i < 20; ++i)
      chunks.push_back(MakeChunk(c.fields));
    RunFor(0.1);
    for (eng::GameObject* chunk : chunks) {
      ASSERT_NE(chunk, nullptr);
      EXPECT_EQ(chunk->GetTransform().ChildCount(), 0) << c.probability;
    }
  }
}

TEST_F(ObjectsOnChunkSpawnerTest, ReversedBoundsStopTheLoad) {
  eng::LogCapture log;
  EXPECT_EQ(MakeChunk(R"("_arrowMinX": 300)"), nullptr);
  EXPECT_EQ(MakeChunk(R"("_arrowMinY": 10, "_arrowMaxY": 5)"), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "_arrowMinX"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "_arrowMinY"), 1);
}

TEST_F(ObjectsOnChunkSpawnerTest, EveryShippedChunkCarriesTheSpawnerAndItsPickup) {
  eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
  ZK_ObjectsOnChunkSpawner::ArrowsProbabilityOfSpawn = 1.f;
  const std::filesystem::path chunks = std::filesystem::path(LONGSHOT_ASSETS_DIR) / "Game" / "Chunks";
  int seen = 0;
  for (const auto& file : std::filesystem::directory_iterator(chunks)) {
    const std::string path = "Game/Chunks/" + file.path().stem().string();
    eng::GameObject* chunk = eng::Loader::Instantiate(path);
    ASSERT_NE(chunk, nullptr) << path;
    EXPECT_NE(chunk->GetComponent<ZK_ObjectsOnChunkSpawner>(), nullptr) << path;
    const int before = chunk->GetTransform().ChildCount();
    eng::Engine::Step(1.0 / 60.0);
    ASSERT_EQ(chunk->GetTransform().ChildCount(), before + 1) << path;
    EXPECT_EQ(chunk->GetTransform().GetChild(before)->Owner().Name(), "ArrowPickup") << path;
    ++seen;
  }
  EXPECT_GE(seen, 8);
}

} // namespace
