#include "../GameTestSupport.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "game/core/DataBase.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsData.h"
#include "game/core/TuningTargets.h"

#include <cstdint>
#include <fstream>
#include <limits>

namespace {

class TuningTest : public GameTest {
protected:
  void SetUp() override { GameTest::SetUp(); }
  void TearDown() override { GameTest::TearDown(); }

  // A resource folder of its own under the test's data folder.
  std::filesystem::path MakeAssets() {
    const auto root = dataFolder / "assets";
    std::filesystem::create_directories(root / "Data");
    return root;
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
  }
};

TEST_F(TuningTest, ShippedTuningLoadsThroughTheRegistry) {
  eng::LogCapture log;
  auto tuning = ZK_GameMaster::Instance()->Data()->LoadData<ZK_GameSettingsData>();
  ASSERT_NE(tuning, nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
  // The loader refuses unknown members, so a clean load also proves every authored name is a field.
  EXPECT_EQ(tuning->ShotDirectionOnStart, eng::Vec2(1.f, 0.75f));
  EXPECT_FLOAT_EQ(tuning->FixYvelocityAscent, -20.f);
  EXPECT_EQ(tuning->FixVelocityDiving, eng::Vec2(150.f, -60.f));
  EXPECT_FLOAT_EQ(tuning->SkyLine, 300.f);
  EXPECT_EQ(tuning->ChunksSkipStep, 2);
  EXPECT_TRUE(tuning->ShowTutorial);
  EXPECT_FLOAT_EQ(tuning->GapEpicRarity, 10.f) << "the last field";
  // The thresholds classify shots: a middle band must exist below the high one.
  EXPECT_LT(tuning->ThresholdPowerIsMiddle, tuning->ThresholdPowerIsHigh);
  EXPECT_LE(tuning->SmallSlimesMinPerChunk, tuning->SmallSlimesMaxPerChunk);
}

TEST_F(TuningTest, TheSceneComponentPicksTheFullGameAssetAndFillsTheStatics) {
  const auto root = MakeAssets();
  Write(root / "Data" / "Full.json", R"({"type": "ZK_GameSettingsData", "SkyLine": 123.5, "StartCoins": -1,
    "MonsterShotDirection": [2, 3], "ArrowsProbabilityOfSpawnInEarth": 0.25, "BombsProbabilityOfSpawn": 0.5,
    "SmallSlimesMaxPerChunk": 4, "SmallSlimeShotDirection": [0.9, 0.6], "MashroomMinShotDirection": [0.1, 0.2],
    "TrainChuShotDirection": [3, 4]})");
  Write(root / "Data" / "Alone.json", R"({"type": "ZK_GameSettingsData", "SkyLine": -1,
    "SmallSlimeShotDirection": [9, 9]})");
  Write(root / "Level.json", R"({"name": "Settings", "components": [{"type": "ZK_GameSettings",
    "_QV_GameSettings": "Data/Full", "_ZK_GameSettings": "Data/Alone"}]})");
  eng::Resources::SetRoot(root);

  ZK_SlimeStatics::SmallSlimeShotDirection = {-7.f, -7.f};
  ZK_TrainChuStatics::ShotDirection = {-7.f, -7.f};
  eng::GameObject* level = eng::Loader::Instantiate("Level");
  ASSERT_NE(level, nullptr);
  ZK_GameSettings* settings = ZK_GameSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(settings->SkyLine(), 123.5f);
  EXPECT_EQ(settings->StartCoins(), std::numeric_limits<uint64_t>::max()) << "-1 sign-extends";
  EXPECT_EQ(settings->MonsterShotDirection(), eng::Vec3(2.f, 3.f, 0.f));
  EXPECT_FLOAT_EQ(settings->FixYvelocityAscent(), -20.f) << "an unauthored field keeps its default";

  EXPECT_FLOAT_EQ(ZK_ObjectsOnChunkSpawnerStatics::ArrowsProbabilityOfSpawn, 0.25f);
  EXPECT_FLOAT_EQ(ZK_BombSpawnerStatics::ProbabilityOfSpawn, 0.5f);
  EXPECT_EQ(ZK_SlimeSpawnerStatics::SmallSlimesMaxPerChunk, 4);
  EXPECT_EQ(ZK_SlimeStatics::SmallSlimeShotDirection, eng::Vec2(0.9f, 0.6f));
  EXPECT_EQ(ZK_MashroomStatics::MinShotDirection, eng::Vec2(0.1f, 0.2f));
  EXPECT_EQ(ZK_TrainChuStatics::ShotDirection, eng::Vec2(3.f, 4.f));

  // A run shrinks the small-slime push in place; loading the scene again restores it, and the
  // remembered instance follows the new component.
  ZK_SlimeStatics::SmallSlimeShotDirection *= 0.5f;
  eng::Engine::DestroyImmediate(level);
  eng::GameObject* again = eng::Loader::Instantiate("Level");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ZK_SlimeStatics::SmallSlimeShotDirection, eng::Vec2(0.9f, 0.6f));
  EXPECT_EQ(ZK_GameSettings::Instance(), again->GetComponent<ZK_GameSettings>());
}

TEST_F(TuningTest, ASceneNamingNoAssetUsesTheShippedOne) {
  ZK_GameMaster::Instance();
  auto* settings = eng::Engine::CreateObject("Settings")->AddComponent<ZK_GameSettings>();
  EXPECT_FLOAT_EQ(settings->SkyLine(), 300.f);
  EXPECT_EQ(ZK_SlimeSpawnerStatics::SmallSlimesMaxPerChunk, 3);
}

TEST_F(TuningTest, CopiesIntoBowAndLocationTargets) {
  ZK_GameSettingsData tuning;
  tuning.ShotDirectionOnStart = {2.f, 1.f};
  tuning.FixYvelocityAscent = -12.f;
  tuning.FixVelocityDiving = {5.f, -40.f};
  tuning.ThresholdPowerIsHigh = 3.f;
  tuning.ThresholdPowerIsMiddle = 1.5f;
  tuning.SkyLine = 77.f;
  BowTuning bow;
  LocationTuning location;
  tuning.CopyTo(bow);
  tuning.CopyTo(location);
  EXPECT_EQ(bow.FirstFlyDirection, eng::Vec2(2.f, 1.f));
  EXPECT_FLOAT_EQ(bow.FixYvelocityAscent, -12.f);
  EXPECT_EQ(bow.FixVelocityDiving, eng::Vec2(5.f, -40.f));
  EXPECT_FLOAT_EQ(bow.ThresholdPowerIsHigh, 3.f);
  EXPECT_FLOAT_EQ(bow.ThresholdPowerIsMiddle, 1.5f);
  EXPECT_FLOAT_EQ(location.SkyLine, 77.f);
}

struct CostCase {
  int start;
  float multiplier;
  int step;
  uint64_t cost;
};

TEST_F(TuningTest, UpgradeCostMultipliesOncePerStepAfterTheFirst) {
  const CostCase cases[] = {
      {100, 1.5f, 0, 100}, {100, 1.5f, 1, 100},
      {100, 1.5f, 2, 150}, {100, 1.5f, 3, 225},
      {10, 2.5f, 3, 62},   {-5, 2.f, 1, 0},
      {100, 0.f, 2, 0},    {1000000, 1000.f, 10, std::numeric_limits<uint64_t>::max()},
  };
  for (const CostCase& c : cases)
    EXPECT_EQ(ZK_GameSettingsData::UpgradeCost(c.start, c.multiplier, c.step), c.cost)
        << c.start << " x " << c.multiplier << " at step " << c.step;
}

struct BadField {
  const char* field;
  const char* value;
};

TEST_F(TuningTest, AWrongFieldTypeFailsTheLoadNamingFileAndField) {
  const BadField cases[] = {
      {"SkyLine", "\"high\""}, {"StepForFirstSpace", "1.5"}, {"ShotDirectionOnStart", "[1]"},
      {"ShowTutorial", "1"},   {"GapEpicRarity", "null"},
  };
  const auto root = MakeAssets();
  eng::Resources::SetRoot(root);
  DataBase* data = ZK_GameMaster::Instance()->Data();
  for (const BadField& c : cases) {
    Write(root / "Data" / "ZK_GameSettingsData.json",
          std::string(R"({"type": "ZK_GameSettingsData", ")") + c.field + "\": " + c.value + "}");
    eng::Resources::SetRoot(root); // forgets the previous document
    eng::LogCapture log;
    EXPECT_EQ(data->LoadData<ZK_GameSettingsData>(), nullptr) << c.field;
    ASSERT_EQ(log.Count(eng::LogLevel::Error, "Data/ZK_GameSettingsData"), 1) << c.field;
    EXPECT_EQ(log.Count(eng::LogLevel::Error, c.field), 1) << c.field;
  }
}

} // namespace
