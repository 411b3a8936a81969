/*
 * Follows tuning numbers from a JSON settings asset to the typed values the game reads. One flat
 * JSON object fills both the plain fields of ZK_GameSettingsData and a set of registered records,
 * each of which names its own keys in Reflect and is fetched by type with Tuning. Tests load
 * either the shipped asset or a small one written under the test's data folder; in the second case
 * the file must be written and the resource root moved before the load. Values are then read from
 * the asset itself or through the scene's ZK_GameSettings component, and the last test checks that
 * a bad member fails the whole load.
 */
#include "../GameTestSupport.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "game/core/BowTuning.h"
#include "game/core/DataBase.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsData.h"
#include "game/core/KindTuning.h"
#include "game/core/LocationTuning.h"
#include "game/core/TuningRecords.h"
#include "game/objects/bouncers/Balloon.h"
#include "game/objects/bouncers/Bomb.h"
#include "game/objects/bouncers/Geyser.h"
#include "game/objects/bouncers/Mashroom.h"
#include "game/objects/bouncers/Portal.h"
#include "game/objects/bouncers/Slime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// A kind that only this file knows. Its record and the registration line below are all it takes for
// the settings asset to read its keys: no game file names it.
struct ZK_KiteTuning {
  // Ties each JSON key to a member. The keys share one object with the plain fields and the other
  // records, so each carries the kind's name to stay distinct; it need not match the member's
  // name, as the coin key shows.
  void Reflect(eng::Fields& fields) {
    fields.Field("KiteProbabilityOfSpawn", ProbabilityOfSpawn);
    fields.Field("KiteShotDirection", ShotDirection);
    fields.Field("CoinDropsQuantityKite", CoinDrops);
  }
  float ProbabilityOfSpawn = 0.f;
  // These defaults are not zero, so a test can tell a key that was left out from a value that was
  // lost.
  eng::Vec2 ShotDirection{0.25f, 0.5f};
  int CoinDrops = 7;
};
// Without this line the asset would refuse the Kite keys as unknown fields, and asking for the
// record would throw.
ZK_REGISTER_TUNING(ZK_KiteTuning);

// Adds settings files of the test's own to the shared game fixture.
class TuningTest : public GameTest {
protected:
  void SetUp() override { GameTest::SetUp(); }
  void TearDown() override { GameTest::TearDown(); }

  // A resource folder of its own under the test's data folder.
  std::filesystem::path MakeAssets() {
    // May be called repeatedly within a test, as the loop over bad members does; existing folders
    // are kept.
    auto root = dataFolder / "assets";
    std::filesystem::create_directories(root / "Data");
    return root;
  }
  // Replaces any earlier content. The temporary stream closes at the end of the statement, so the
  // text is on disk before a loader opens the file.
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
  }

  // Loads a settings asset whose members (without braces) are given, through the data registry as
  // the game does; null when the load fails.
  std::shared_ptr<ZK_GameSettingsData> LoadSettings(const std::string& members) {
    const auto root = MakeAssets();
    // The members follow a comma, so the argument must hold at least one; an empty string would
    // leave a trailing comma and invalid JSON.
    Write(root / "Data" / "ZK_GameSettingsData.json", R"({"type": "ZK_GameSettingsData", )" + members + "}");
    eng::Resources::SetRoot(root); // forgets the previous document
    DataBase* data = ZK_GameMaster::Instance()->Data();
    // Drops the settings the registry may already hold, so that the load below reads the file just
    // written.
    data->UnLoadData<ZK_GameSettingsData>();
    return data->LoadData<ZK_GameSettingsData>();
  }
};

// Numbers of a field, for comparing a record's member with the document's value.
std::vector<float> Numbers(float value) { return {value}; }
// Whole numbers up to 16777216 convert to float exactly, far more than the counts compared here
// need.
std::vector<float> Numbers(int value) { return {static_cast<float>(value)}; }
std::vector<float> Numbers(eng::Vec2 value) { return {value.x, value.y}; }
// Takes a single number or a list of them, so that one comparison serves float, int and vector
// members alike. Any other JSON type makes get throw, which fails the test.
std::vector<float> Numbers(const nlohmann::json& value) {
  std::vector<float> numbers;
  if (value.is_array())
    for (const auto& item : value)
      numbers.push_back(item.get<float>());
  else
    numbers.push_back(value.get<float>());
  return numbers;
}

// A JSON key and a way to read the member it should fill, whatever the member's type or record.
struct RecordCase {
  const char* key;
  std::function<std::vector<float>(const ZK_GameSettingsData&)> member;
};

// Builds that reader from a pointer to member, which supplies both the record type and the member
// type. For example, Of(&ZK_BombTuning::ShotDirection) yields a function that fetches the bomb
// record and returns its x and y as two floats.
template <typename Record, typename Member>
std::function<std::vector<float>(const ZK_GameSettingsData&)> Of(Member Record::*member) {
  return [member](const ZK_GameSettingsData& tuning) { return Numbers(tuning.Tuning<Record>().*member); };
}

TEST_F(TuningTest, ShippedTuningLoadsThroughTheRegistry) {
  // Has to exist before the load, as it counts only what is logged while it is alive.
  eng::LogCapture log;
  auto tuning = ZK_GameMaster::Instance()->Data()->LoadData<ZK_GameSettingsData>();
  ASSERT_NE(tuning, nullptr);
  // An empty text matches any message, so this counts all errors.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
  // The loader refuses unknown members, so a clean load also proves every authored name is a field
  // of the asset or of a record.
  EXPECT_EQ(tuning->ShotDirectionOnStart, eng::Vec2(1.f, 0.75f));
  EXPECT_FLOAT_EQ(tuning->FixYvelocityAscent, -20.f);
  EXPECT_EQ(tuning->FixVelocityDiving, eng::Vec2(150.f, -60.f));
  EXPECT_FLOAT_EQ(tuning->SkyLine, 300.f);
  EXPECT_EQ(tuning->ChunksSkipStep, 2);
  EXPECT_TRUE(tuning->ShowTutorial);
  EXPECT_FLOAT_EQ(tuning->GapEpicRarity, 20.f) << "the last field";
  // The thresholds classify shots: a middle band must exist below the high one.
  EXPECT_LT(tuning->ThresholdPowerIsMiddle, tuning->ThresholdPowerIsHigh);
  const ZK_SlimeTuning& slime = tuning->Tuning<ZK_SlimeTuning>();
  // Equal limits are allowed; a minimum above the maximum would leave no valid count for a chunk.
  EXPECT_LE(slime.SmallSlimesMinPerChunk, slime.SmallSlimesMaxPerChunk);
  EXPECT_EQ(tuning->Tuning<ZK_KiteTuning>().CoinDrops, 7)
      << "a kind the asset does not mention keeps its defaults";
}

TEST_F(TuningTest, TheShippedAssetFillsEachRecordFromItsOwnKeys) {
  // Keys whose shipped value differs from the record's default (checked below), and neighbours that
  // are easy to cross: the two balloon chances, train and chu-train.
  const RecordCase cases[] = {
      {"BalloonsS1ProbabilityOfSpawn", Of(&ZK_BalloonTuning::ProbabilityOfSpawnS1)},
      {"BalloonsS2ProbabilityOfSpawn", Of(&ZK_BalloonTuning::ProbabilityOfSpawnS2)},
      {"BalloonsShotDirection", Of(&ZK_BalloonTuning::ShotDirection)},
      {"BombsShotDirection", Of(&ZK_BombTuning::ShotDirection)},
      {"SmallSlimesMaxPerChunk", Of(&ZK_SlimeTuning::SmallSlimesMaxPerChunk)},
      {"MashroomProbabilityOfSpawn", Of(&ZK_MashroomTuning::ProbabilityOfSpawn)},
      {"CoinDropsQuantityMimik", Of(&ZK_MimikTuning::CoinDrops)},
      {"PortalShotDirection", Of(&ZK_PortalTuning::ShotDirection)},
      {"GeyserShotDirection", Of(&ZK_GeyserTuning::ShotDirection)},
      {"TrainProbabilityOfSpawn", Of(&ZK_TrainTuning::ProbabilityOfSpawn)},
      {"CoinDropsQuantityTrain", Of(&ZK_TrainTuning::CoinDrops)},
      {"TrainChuProbabilityOfSpawn", Of(&ZK_TrainChuTuning::ProbabilityOfSpawn)},
      {"CoinDropsQuantityChuTrain", Of(&ZK_TrainChuTuning::CoinDrops)},
  };
  auto tuning = ZK_GameMaster::Instance()->Data()->LoadData<ZK_GameSettingsData>();
  ASSERT_NE(tuning, nullptr);
  // The file is parsed here a second time, apart from the game's loader, so the expected values
  // follow the shipped asset when its numbers are retuned.
  std::ifstream file(std::filesystem::path(LONGSHOT_ASSETS_DIR) / "Data" / "ZK_GameSettingsData.json");
  const nlohmann::json shipped = nlohmann::json::parse(file);
  // A settings object that no file has touched, so its records hold their defaults.
  const ZK_GameSettingsData defaults;
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(shipped.contains(c.key));
    const std::vector<float> authored = Numbers(shipped[c.key]);
    // Retuning a shipped value to equal its default stops the test here; that key then has to be
    // replaced by one that still differs.
    ASSERT_NE(c.member(defaults), authored) << "the case would pass without reading the key";
    const std::vector<float> read = c.member(*tuning);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(read.size(), authored.size());
    for (size_t i = 0; i < read.size(); ++i)
      EXPECT_FLOAT_EQ(read[i], authored[i]);
  }
}

TEST_F(TuningTest, TheSceneComponentPicksTheFullGameAssetAndItsRecords) {
  const auto root = MakeAssets();
  // Each key after StartCoins belongs to a different kind, so a value that lands in the wrong
  // record shows up in the checks below.
  Write(root / "Data" / "Full.json", R"({"type": "ZK_GameSettingsData", "SkyLine": 123.5, "StartCoins": -1,
    "MonsterShotDirection": [2, 3], "ArrowsProbabilityOfSpawnInEarth": 0.25, "BombsProbabilityOfSpawn": 0.5,
    "SmallSlimesMaxPerChunk": 4, "MashroomMinShotDirection": [0.1, 0.2], "TrainChuShotDirection": [3, 4]})");
  // Repeats three of the keys with other values, so reading this asset by mistake is visible:
  // SkyLine would be -1 instead of 123.5.
  Write(root / "Data" / "Alone.json", R"({"type": "ZK_GameSettingsData", "SkyLine": -1,
    "BombsProbabilityOfSpawn": 0.9, "TrainChuShotDirection": [9, 9]})");
  // The component names both assets, by paths relative to the resource root and without the
  // extension. The one in _QV_GameSettings must win.
  Write(root / "Level.json", R"({"name": "Settings", "components": [{"type": "ZK_GameSettings",
    "_QV_GameSettings": "Data/Full", "_ZK_GameSettings": "Data/Alone"}]})");
  eng::Resources::SetRoot(root);

  eng::GameObject* level = eng::Loader::Instantiate("Level");
  ASSERT_NE(level, nullptr);
  ZK_GameSettings* settings = ZK_GameSettings::Instance();
  ASSERT_NE(settings, nullptr);
  const ZK_GameSettingsData& active = settings->Active();
  EXPECT_FLOAT_EQ(active.SkyLine, 123.5f);
  // Converting -1 to 64 unsigned bits gives 18446744073709551615, the largest value.
  EXPECT_EQ(active.StartCoinsUnsigned(), std::numeric_limits<uint64_t>::max()) << "-1 sign-extends";
  EXPECT_FLOAT_EQ(active.FixYvelocityAscent, -20.f) << "an unauthored field keeps its default";
  // Current and Tuning are static and find the scene's component by themselves, so they must agree
  // with the asset read through it.
  EXPECT_FLOAT_EQ(ZK_GameSettings::Current().ArrowsProbabilityOfSpawnInEarth, 0.25f);

  EXPECT_EQ(ZK_GameSettings::Tuning<ZK_MonsterTuning>().ShotDirection, eng::Vec2(2.f, 3.f));
  EXPECT_FLOAT_EQ(ZK_GameSettings::Tuning<ZK_BombTuning>().ProbabilityOfSpawn, 0.5f);
  EXPECT_EQ(ZK_GameSettings::Tuning<ZK_SlimeTuning>().SmallSlimesMaxPerChunk, 4);
  EXPECT_EQ(ZK_GameSettings::Tuning<ZK_MashroomTuning>().MinShotDirection, eng::Vec2(0.1f, 0.2f));
  EXPECT_EQ(ZK_GameSettings::Tuning<ZK_TrainChuTuning>().ShotDirection, eng::Vec2(3.f, 4.f));
  // The asset has no key for the plain train, so this is the record's default; 3 and 4 here would
  // mean the chu-train's key had reached it.
  EXPECT_EQ(ZK_GameSettings::Tuning<ZK_TrainTuning>().ShotDirection, eng::Vec2(0.5f, 0.375f))
      << "the train keeps its own push";

  // Without the scene's settings a reader gets a new asset's values, not the last scene's.
  eng::Engine::DestroyImmediate(level);
  // The component is gone at once, without a step, and the static readers must still work with no
  // instance.
  EXPECT_EQ(ZK_GameSettings::Instance(), nullptr);
  EXPECT_FLOAT_EQ(ZK_GameSettings::Tuning<ZK_BombTuning>().ProbabilityOfSpawn, 0.f);
  EXPECT_FLOAT_EQ(ZK_GameSettings::Current().ArrowsProbabilityOfSpawnInEarth, 0.f);

  // The remembered instance follows the next scene's component.
  eng::GameObject* again = eng::Loader::Instantiate("Level");
  ASSERT_NE(again, nullptr);
  // Guards against a remembered pointer to the destroyed component, or a remembered absence.
  EXPECT_EQ(ZK_GameSettings::Instance(), again->GetComponent<ZK_GameSettings>());
  EXPECT_EQ(ZK_GameSettings::Tuning<ZK_SlimeTuning>().SmallSlimesMaxPerChunk, 4);
}

TEST_F(TuningTest, ASceneNamingNoAssetUsesTheShippedOne) {
  // Called for its effect: it creates the game master, whose data registry the settings load
  // through.
  ZK_GameMaster::Instance();
  auto* settings = eng::Engine::CreateObject("Settings")->AddComponent<ZK_GameSettings>();
  EXPECT_FLOAT_EQ(settings->Active().SkyLine, 300.f);
  // The shipped value, which differs from the record's default, so falling back to a new object
  // would not pass.
  EXPECT_EQ(ZK_GameSettings::Tuning<ZK_SlimeTuning>().SmallSlimesMaxPerChunk, 3);
}

TEST_F(TuningTest, ARecordRegisteredOutsideTheGameIsReadFromItsOwnKeys) {
  // Mixes the test's kind with one of the game's in one asset, to show that registering a record
  // does not disturb the others.
  auto tuning = LoadSettings(R"("KiteProbabilityOfSpawn": 0.4, "KiteShotDirection": [1.5, 2.5],
    "BalloonsShotDirection": [3, 1])");
  ASSERT_NE(tuning, nullptr);
  const ZK_KiteTuning& kite = tuning->Tuning<ZK_KiteTuning>();
  EXPECT_FLOAT_EQ(kite.ProbabilityOfSpawn, 0.4f);
  EXPECT_EQ(kite.ShotDirection, eng::Vec2(1.5f, 2.5f));
  EXPECT_EQ(kite.CoinDrops, 7) << "an unauthored key keeps the record's default";
  EXPECT_EQ(tuning->Tuning<ZK_BalloonTuning>().ShotDirection, eng::Vec2(3.f, 1.f))
      << "beside the game's own kinds";

  // Through the scene's settings as a kind would read it.
  eng::Engine::CreateObject("Settings")->AddComponent<ZK_GameSettings>();
  EXPECT_EQ(ZK_GameSettings::Tuning<ZK_KiteTuning>().ShotDirection, eng::Vec2(1.5f, 2.5f));
}

TEST_F(TuningTest, AKindReadWithoutItsRegistrationIsRefusedLoudly) {
  // Has the Reflect that a record needs in order to compile, but is never registered, so the
  // mistake can only show when it is read.
  struct ZK_UnlistedTuning {
    void Reflect(eng::Fields&) {}
  };
  // An exception rather than a default record: silent zeros would look like ordinary tuning.
  EXPECT_THROW(ZK_GameSettings::Tuning<ZK_UnlistedTuning>(), std::logic_error);
}

TEST_F(TuningTest, CopiesIntoBowAndLocationTargets) {
  // Filled by hand, without an asset. The values all differ, so two crossed fields cannot pass
  // unnoticed.
  ZK_GameSettingsData tuning;
  tuning.ShotDirectionOnStart = {2.f, 1.f};
  tuning.FixYvelocityAscent = -12.f;
  tuning.FixVelocityDiving = {5.f, -40.f};
  tuning.ThresholdPowerIsHigh = 3.f;
  tuning.ThresholdPowerIsMiddle = 1.5f;
  tuning.SkyLine = 77.f;
  BowTuning bow;
  LocationTuning location;
  // The target's type selects the overload: the bow takes the flight values and power thresholds,
  // the location the sky line.
  tuning.CopyTo(bow);
  tuning.CopyTo(location);
  EXPECT_EQ(bow.FirstFlyDirection, eng::Vec2(2.f, 1.f));
  EXPECT_FLOAT_EQ(bow.FixYvelocityAscent, -12.f);
  EXPECT_EQ(bow.FixVelocityDiving, eng::Vec2(5.f, -40.f));
  EXPECT_FLOAT_EQ(bow.ThresholdPowerIsHigh, 3.f);
  EXPECT_FLOAT_EQ(bow.ThresholdPowerIsMiddle, 1.5f);
  EXPECT_FLOAT_EQ(location.SkyLine, 77.f);
}

// The inputs of one UpgradeCost call and the price it must give.
struct CostCase {
  int start;
  float multiplier;
  int step;
  uint64_t cost;
};

// The price is start times the multiplier raised to step - 1, with steps 0 and 1 both costing the
// start value. So 100 at 1.5 gives 150 at step 2 and 225 at step 3, and 10 at 2.5 gives 62.5 at
// step 3, returned as 62. A negative start gives 0. The last case would reach 10 to the power 33,
// beyond 64 bits, and stays at the largest value instead of wrapping.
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

// One wrong member. The value is raw JSON text, so a string value carries its own quotes.
struct BadField {
  const char* field;
  const char* value;
  const char* message; // the end of the error line
};

TEST_F(TuningTest, ABadMemberFailsTheLoadNamingFileAndField) {
  // The first group has the wrong JSON type or length, for plain fields and record keys alike. The
  // range cases sit on the limits where those matter: 1 is refused for PercentagePowerReduction
  // because the upper end is excluded, and 0 for GapUsualRarity because the lower end is. One
  // negative axis is enough to refuse a direction.
  const BadField cases[] = {
      {"SkyLine", "\"high\"", "expected a number"},
      {"StepForFirstSpace", "1.5", "expected a whole number"},
      {"ShotDirectionOnStart", "[1]", "expected a list of 2 numbers"},
      {"ShowTutorial", "1", "expected true or false"},
      {"GapEpicRarity", "null", "expected a number"},
      {"BalloonsShotDirection", "[1]", "expected a list of 2 numbers"},
      {"CoinDropsQuantityChuTrain", "2.5", "expected a whole number"},
      {"KiteShotDirection", "\"up\"", "expected a list of 2 numbers"},
      // A kind's value out of its range.
      {"BalloonsS1ProbabilityOfSpawn", "1.5", "must be between 0 and 1"},
      {"BombsProbabilityOfSpawn", "-0.1", "must be between 0 and 1"},
      {"PercentagePowerReduction", "1", "must be 0 or more and below 1"},
      {"CoinDropsQuantitySlime", "-3", "must be 0 or more"},
      {"SmallSlimeShotDirection", "[0.8, -0.7]", "each axis must be 0 or more"},
      {"MonsterShotDirection", "[-1, 1]", "each axis must be 0 or more"},
      {"CoinDropsQuantityMonster", "-50", "must be 0 or more"},
      {"MinTimeBetwenCoinSpawn", "-1", "must be 0 or more"},
      // A kid's production interval: 0 would pay in every frame.
      {"GapUsualRarity", "0", "must be above 0"},
      {"GapRareRarity", "-5", "must be above 0"},
      // Typos, of a plain member, of a kind's key and of the test's own kind, and a kind with no record.
      {"SkyLin", "300", "unknown field"},
      {"BalloonsShotDirecton", "[1, 2]", "unknown field"},
      {"KiteShotDirecton", "[1, 2]", "unknown field"},
      {"DragonShotDirection", "[1, 2]", "unknown field"},
  };
  for (const BadField& c : cases) {
    SCOPED_TRACE(c.field);
    // A new capture for each case, so the counts below start from zero.
    eng::LogCapture log;
    // One bad member gives null, not an asset with the remaining fields filled in.
    EXPECT_EQ(LoadSettings(std::string("\"") + c.field + "\": " + c.value), nullptr);
    // The line starts with the resource path without its extension, then the type and the field,
    // as in "Data/ZK_GameSettingsData: ZK_GameSettingsData.SkyLine: expected a number".
    const std::string where = std::string("Data/ZK_GameSettingsData: ZK_GameSettingsData.") + c.field + ": ";
    EXPECT_EQ(log.Count(eng::LogLevel::Error, where + c.message), 1);
    // The expected line must also be the only error, so a single mistake is not reported again by
    // a caller further up.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 1);
  }
}

} // namespace
