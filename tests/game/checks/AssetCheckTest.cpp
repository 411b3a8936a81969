/*
 * Checks the asset check in two ways: by running the game binary and reading its exit code and
 * output, and by calling AssetCheck::Run in this process and comparing its problem list. The
 * shipped folder has to pass, with a generated couples list standing in where needed, while small
 * broken fixture folders must give exactly the problems written down for them. The resource root
 * and the caches behind it are shared by the whole process, so UseRoot changes them together and
 * TearDown puts the shipped folder back.
 */
#include "game/checks/AssetCheck.h"

#include "../../TestNames.h"
#include "../GameTestSupport.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Loader.h"
#include "engine/render/Material.h"
#include "engine/render/Textures.h"
#include "game/objects/monsters/MonstersData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Fixtures = fs::path(LONGSHOT_FIXTURES_DIR) / "check_assets";

// Runs `longshot --check-assets --assets DIR` and gives its exit code and what it printed.
std::pair<int, std::string> RunBinary(const fs::path& assets) {
  // The quotes keep a path with spaces in one piece for the shell. Error output is thrown away, so
  // the text returned is standard output alone.
  const std::string command =
      "'" + std::string(LONGSHOT_BINARY) + "' --check-assets --assets '" + assets.string() + "' 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe)
    return {-1, "no pipe"};
  std::string out;
  char buffer[4096];
  // Reads to the end before closing, so the child is not held up by a full pipe. Only the n bytes
  // just read are appended, as the buffer has no terminator.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  const int status = ::pclose(pipe);
  // A process ended by a signal has no exit code and gives -1, which matches neither the 0 nor the
  // 1 the tests expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class AssetCheckTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    // Put beside the data folder and not inside it, because one test requires the data folder to
    // stay empty. Only the path is made here; the folder appears when a test asks for the copy.
    copy = dataFolder.parent_path() / (dataFolder.filename().string() + "-assets");
    // Clears what an interrupted run may have left, since copying onto existing files would fail.
    fs::remove_all(copy);
  }
  void TearDown() override {
    std::error_code ignored;
    // The error code form does not throw, so a failed clean-up cannot keep the root from being
    // restored below. A folder that was never made is no error.
    fs::remove_all(copy, ignored);
    UseRoot(LONGSHOT_ASSETS_DIR);
    GameTest::TearDown();
  }

  // Points the engine at another resource folder, forgetting what was read from the last one.
  static void UseRoot(const fs::path& root) {
    // The caches go along with the root, because an asset of the same name may be different or
    // absent in the next folder.
    eng::Resources::SetRoot(root);
    eng::Material::ClearShared();
    eng::Textures::Clear();
    eng::ClipCache::Clear();
  }

  // A copy of the shipped resource folder whose couples list pairs every two kinds of the monster
  // list once: the list the content must reach, whatever the couples placeholder holds today.
  fs::path ShippedWithCompleteCouples() {
    fs::copy(LONGSHOT_ASSETS_DIR, copy, fs::copy_options::recursive);
    const auto monsters = eng::Loader::LoadAsset<ZK_MonstersData>("Data/ZK_MonstersData");
    EXPECT_TRUE(monsters);
    std::vector<std::string> kinds;
    std::set<std::string> repeated; // a kind on two entries meets itself
    for (const ZK_MonsterData& entry : monsters->Monsters) {
      const std::string kind(eng::EnumName(entry.TemplateType));
      if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        kinds.push_back(kind);
      else
        repeated.insert(kind);
    }
    nlohmann::json list = nlohmann::json::array();
    // Starting b at a gives each pair once, whatever its order, and a kind meets itself only if it
    // was listed twice. A list of Pig, Cow, Sheep, Pig gives four couples: PigPig, PigCow,
    // PigSheep and CowSheep.
    for (std::size_t a = 0; a < kinds.size(); ++a)
      for (std::size_t b = a; b < kinds.size(); ++b)
        if (a != b || repeated.contains(kinds[a]))
          list.push_back({{"name", kinds[a] + kinds[b]}, {"_type1", kinds[a]}, {"_type2", kinds[b]}});
    // Replaces the copied list. The stream is a temporary, so the file is written out and closed
    // by the end of this statement, before the binary reads it.
    std::ofstream(copy / "Data/ZK_Couples.json")
        << nlohmann::json{{"type", "ZK_Couples"}, {"_coupleList", list}};
    return copy;
  }

  fs::path copy; // a scratch resource folder, removed after the test
};

TEST_F(AssetCheckTest, TheShippedAssetsPassWithACompleteCouplesList) {
  const auto [code, out] = RunBinary(ShippedWithCompleteCouples());
  EXPECT_EQ(code, 0) << out;
  // The whole output must match, and no count may start with 0, so a check that found nothing to
  // look at does not pass.
  EXPECT_THAT(out,
              ::testing::MatchesRegex("checked [1-9][0-9]* scenes, [1-9][0-9]* templates, [1-9][0-9]* data "
                                      "assets: no problems\n"));
}

TEST_F(AssetCheckTest, TheShippedAssetsPassAsShippedOnceTheCouplesAreAuthored) {
  std::ifstream in(fs::path(LONGSHOT_ASSETS_DIR) / "Data/ZK_Couples.json");
  // An empty list would be reported as missing couples, so the test waits until there is content
  // to judge.
  if (nlohmann::json::parse(in)["_coupleList"].empty())
    GTEST_SKIP() << "the couples list is still the empty placeholder";
  const auto [code, out] = RunBinary(LONGSHOT_ASSETS_DIR);
  EXPECT_EQ(code, 0) << out;
}

TEST_F(AssetCheckTest, ABrokenFolderExitsWithOneLinePerProblem) {
  const auto [code, out] = RunBinary(Fixtures / "missing_template");
  EXPECT_EQ(code, 1);
  // The same two problems as the missing_template case below, here with the line breaks the
  // program prints.
  EXPECT_EQ(out,
            "Game/Spawner: Spawner: ZK_ResourceFlyToUISpawner._coinTemplate: \"Game/Coin\" does not exist\n"
            "Scenes/Main: Ghost: template: template \"Game/Ghost\" does not exist\n");
}

TEST_F(AssetCheckTest, AResourceFolderThatIsNotThereFails) {
  const auto [code, out] = RunBinary(Fixtures / "no_such_folder");
  EXPECT_EQ(code, 1);
  // Only standard output is seen here, so this says that no problem lines or summary are printed,
  // not that the program is silent.
  EXPECT_EQ(out, "");
}

// The check runs nothing of the game: no save, preference or analytics file appears, though the
// start-up scenes it builds would make the game master and its profile if they woke.
TEST_F(AssetCheckTest, CheckingWritesNothingToTheDataFolder) {
  const AssetCheck::Result result = AssetCheck::Run();
  // Counts the entries directly inside the scenes folder; the empty braces make the end iterator.
  // The check must have visited as many scenes as there are entries.
  const auto scenes = std::distance(fs::directory_iterator(fs::path(LONGSHOT_ASSETS_DIR) / "Scenes"), {});
  EXPECT_EQ(result.scenes, scenes);
  EXPECT_TRUE(fs::is_empty(dataFolder)) << fs::directory_iterator(dataFolder)->path();
  // One frame gives anything the check left behind the chance to wake, which is when it would
  // write its files.
  eng::Engine::Step(1.0 / 60.0);
  EXPECT_TRUE(fs::is_empty(dataFolder));
  EXPECT_EQ(eng::Engine::FindObjectOfType<ZK_GameMaster>(), nullptr);
}

// A fixture folder and the complete list of problems it must produce, in the order they are
// reported.
struct BrokenCase {
  const char* folder;
  std::vector<std::string> problems; // "{root}" stands for the fixture's folder
};

std::vector<BrokenCase> BrokenCases() {
  return {
      {"missing_template",
       {"Game/Spawner: Spawner: ZK_ResourceFlyToUISpawner._coinTemplate: \"Game/Coin\" does not exist",
        "Scenes/Main: Ghost: template: template \"Game/Ghost\" does not exist"}},
      {"missing_texture",
       {"Game/Rock: Rock/Body: Material.texture: picture \"Textures/Moss\" cannot be read "
        "({root}/Textures/Moss.png)"}},
      {"missing_material",
       {"Game/Rock: Rock: MeshRenderer.sharedMaterial: material \"Materials/Granite\" does not exist"}},
      {"missing_clip",
       {"ZK_Resources/Audio/Clips: clips[1]: no sound file for the clip \"Oink\"",
        "Game/Cow: Cow/Bell: SoundEmitter.clip: \"ZK_Resources/Audio/Ding\" does not exist",
        "Game/Cow: Cow/Body: ZK_Monster._monsterVoice: no clip \"voice_Cow\" in the audio table "
        "ZK_Resources/Audio/Clips"}},
      {"couples_missing_pair",
       {"Data/ZK_Couples: ZK_Couples._coupleList: no couple for Pig + Pig (monster list entries 0 and 3)",
        "Data/ZK_Couples: ZK_Couples._coupleList: no couple for Cow + Sheep (monster list entries 1 and 2)"}},
      {"couples_unlisted_kind",
       {"Data/ZK_Couples: ZK_Couples._coupleList[2]._type1: Dog is not on the monster list "
        "Data/ZK_MonstersData"}},
      {"couples_duplicate_id",
       {"Data/ZK_Couples: ZK_Couples._coupleList[2].name: the couple id \"PigCow\" is used twice"}},
      {"biome_missing_chunk",
       {"Data/Biomes/Meadow: ZK_BiomeData.Chunks[1].Template: \"Game/Chunks/MeadowB\" does not exist",
        "Data/Biomes/Meadow: ZK_BiomeData.Chunks[2].Template: \"Game/Props/Tree\" is not a chunk (its root "
        "carries no ZK_Chunk)"}},
      {"window_without_class",
       {"ZK_Resources/Windows/ZK_Chunk: ZK_Chunk: ZK_Chunk is not a window type (it does not derive "
        "ZK_WindowBase)",
        "ZK_Resources/Windows/ZK_WindowGame: ZK_WindowGame: the root carries no ZK_WindowGame",
        "ZK_Resources/Windows/ZK_WindowLottery: ZK_WindowLottery: ZK_WindowLottery is not a registered "
        "window type"}},
      {"load_error",
       {"Data/Empty: a biome needs at least one chunk entry in \"Chunks\"",
        "Game/Balloon: Balloon/Skin: MeshRenderer.castShadows: unknown field",
        "{root}/Game/Torn.json: not valid JSON: [json.exception.parse_error.101] parse error at line 2, "
        "column 1: "
        "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal",
        "Scenes/Start: Start: ZK_NoSuchThing: unknown component type"}},
  };
}

// Takes the parameter interface alone, because the full parameterized fixture would bring in a
// second test base next to the one AssetCheckTest already has.
class BrokenFolderTest : public AssetCheckTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFolderTest, ReportsExactlyItsProblems) {
  const fs::path root = Fixtures / GetParam().folder;
  UseRoot(root);
  std::vector<std::string> expected = GetParam().problems;
  // The fixture's absolute path depends on where the sources lie, so it is filled in here. One
  // replacement per line is enough, as no expected line names the folder twice.
  for (std::string& line : expected)
    if (const std::size_t at = line.find("{root}"); at != std::string::npos)
      line.replace(at, 6, root.string());
  // Compares number, order and wording at once, so an extra problem fails just as a missing one
  // does.
  EXPECT_EQ(AssetCheck::Run().problems, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenFolderTest, ::testing::ValuesIn(BrokenCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           // Names each case after its folder, so a failure points straight at the
                           // fixture to open.
                           return testnames::Word(info.param.folder);
                         });

} // namespace
