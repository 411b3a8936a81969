/*
 * Checks the world data that lists biomes, each with its fog colour and chunk templates. One test
 * loads the shipped data and instantiates each chunk it names; the other writes a broken world and
 * biome pair per case and expects LoadData to return null with one error. Both go through the data
 * base held by the game master.
 */
#include "game/world/WorldData.h"
#include "../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "game/core/DataBase.h"
#include "game/world/BiomeData.h"
#include "game/world/Chunk.h"

#include <fstream>
#include <set>
#include <tuple>

namespace {

class WorldDataTest : public GameTest {
protected:
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

TEST_F(WorldDataTest, ShippedWorldHasDistinctBiomesOfLoadableChunks) {
  // The capture starts before the load so that it sees errors from reading the data as well as
  // from the chunks.
  eng::LogCapture log;
  auto world = ZK_GameMaster::Instance()->Data()->LoadData<ZK_WorldData>();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
  ASSERT_GE(world->Biomes.size(), 4u);
  // A set drops equal colours, so its size matches the number of biomes only if no two share a
  // fog.
  std::set<std::tuple<float, float, float>> fogs;
  // A template used by several biomes counts once here.
  std::set<std::string> templates;
  for (const auto& biome : world->Biomes) {
    fogs.emplace(biome->FogColor.r, biome->FogColor.g, biome->FogColor.b);
    for (const auto& entry : biome->Chunks) {
      templates.insert(entry.Template.path);
      eng::GameObject* chunk = eng::Loader::Instantiate(entry.Template.path);
      ASSERT_NE(chunk, nullptr) << entry.Template.path;
      EXPECT_NE(chunk->GetComponent<ZK_Chunk>(), nullptr) << entry.Template.path;
    }
  }
  EXPECT_EQ(fogs.size(), world->Biomes.size()) << "each biome has its own fog";
  EXPECT_GE(templates.size(), 8u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
}

// The first two texts become the world and biome files; the third is a fragment the logged error
// must contain.
struct BrokenWorld {
  const char* world;
  const char* biome;
  const char* message;
};

TEST_F(WorldDataTest, ABrokenSequenceFailsTheLoadNamingFileAndField) {
  // The first three worlds never refer to Data/B, so their fault lies in the world file alone; the
  // others point to a faulty biome.
  const BrokenWorld cases[] = {
      {R"({"type": "ZK_WorldData", "Biomes": []})",
       R"({"type": "ZK_BiomeData", "Chunks": [{"Template": "T"}]})", "Biomes"},
      {R"({"type": "ZK_WorldData"})", R"({"type": "ZK_BiomeData", "Chunks": [{"Template": "T"}]})", "Biomes"},
      {R"({"type": "ZK_WorldData", "Biomes": [null]})", R"({"type": "ZK_BiomeData"})", "null"},
      {R"({"type": "ZK_WorldData", "Biomes": ["Data/B"]})", R"({"type": "ZK_BiomeData", "Chunks": []})",
       "Chunks"},
      {R"({"type": "ZK_WorldData", "Biomes": ["Data/B"]})",
       R"({"type": "ZK_BiomeData", "FogColor": "#FFFFFF"})", "Chunks"},
      {R"({"type": "ZK_WorldData", "Biomes": ["Data/B"]})",
       R"({"type": "ZK_BiomeData", "Chunks": [{"Template": "T", "QuantityRepetitions": -1}]})", "repetition"},
      {R"({"type": "ZK_WorldData", "Biomes": ["Data/B"]})", R"({"type": "ZK_BiomeData", "Chunks": [{}]})",
       "template"},
  };
  const auto root = dataFolder / "assets";
  DataBase* data = ZK_GameMaster::Instance()->Data();
  for (const BrokenWorld& c : cases) {
    // The same two file names are rewritten for each case, so every round depends on LoadData
    // reading them afresh.
    Write(root / "Data" / "ZK_WorldData.json", c.world);
    Write(root / "Data" / "B.json", c.biome);
    eng::Resources::SetRoot(root);
    eng::LogCapture log;
    EXPECT_EQ(data->LoadData<ZK_WorldData>(), nullptr) << c.world << " " << c.biome;
    // The error must name the world file even when the fault sits in the biome it refers to.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Data/ZK_WorldData"), 1) << c.world << " " << c.biome;
    EXPECT_EQ(log.Count(eng::LogLevel::Error, c.message), 1) << c.world << " " << c.biome;
  }
}

} // namespace
