/*
 * Checks the game master and the services reached through it against real files in a per-test data
 * folder: creation as a singleton, data assets, settings, event reports, game phases and the two
 * singleton bases. The first Instance() call builds the object and loads the settings, so a test
 * that needs special save files or another resource root prepares them before that call. Several
 * tests then compare what the objects report with the text left in the Saves folder. The
 * instances, the quit flag and the event transport are static, so they are shared state rather
 * than part of one object.
 */
#include "../GameTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/io/AtomicFile.h"
#include "game/core/DataBase.h"
#include "game/core/Manager.h"
#include "game/core/Settings.h"
#include "game/core/SingletonMono.h"
#include "game/persistence/Profile.h"

#include <fstream>

namespace {

using PhaseType = ZK_GameMaster::GamePhase::PhaseType;

// A data asset type nobody authored.
class UnauthoredData : public Data {
  ENG_TYPE(UnauthoredData)
};
// Registered as a type but without an asset, so that a lookup fails for lack of data.
ENG_REGISTER_ASSET(UnauthoredData);

class GameMasterTest : public GameTest {
protected:
  // Each saved variable is a file of the same name. An unreadable file yields the marker
  // "<missing>", which keeps it distinct from an empty file and lets callers compare plain
  // strings.
  std::string SavedText(const std::string& variable) {
    return eng::ReadFile(dataFolder / "Saves" / variable).value_or("<missing>");
  }
};

TEST_F(GameMasterTest, InstanceIsCreatedOnceFromTheTemplate) {
  ZK_GameMaster* first = ZK_GameMaster::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Owner().Name(), "ZK_GameMaster");
  EXPECT_TRUE(first->Owner().KeptAlive());
  ASSERT_NE(first->Profile, nullptr);
  ASSERT_NE(first->Data(), nullptr) << "the template carries the registry";
  ::Profile* profile = first->Profile.get();

  // The second call must hand back the same object with the same profile. Comparing the raw
  // profile pointer shows that the profile was not rebuilt either.
  EXPECT_EQ(ZK_GameMaster::Instance(), first);
  EXPECT_EQ(first->Profile.get(), profile);
  EXPECT_EQ(eng::Engine::FindObjectsOfType<ZK_GameMaster>().size(), 1u);
  EXPECT_EQ(eng::Time::TargetFrameRate(), 60);
  EXPECT_TRUE(std::filesystem::is_directory(dataFolder / "Saves"));
  EXPECT_NE(first->Data()->GetData<Settings>(), nullptr) << "settings load during creation";
}

TEST_F(GameMasterTest, ADuplicateInALaterSceneDestroysItself) {
  ZK_GameMaster* first = ZK_GameMaster::Instance();
  eng::GameObject* intruder = eng::Engine::CreateObject("Another");
  // The reference is taken before AddComponent because the raw pointer dangles once the duplicate
  // destroys its object. The reference turns false instead, so it can still be tested.
  eng::Ref<eng::GameObject> intruderRef(intruder);
  intruder->AddComponent<ZK_GameMaster>();
  EXPECT_FALSE(intruderRef) << "the duplicate is gone at once";
  EXPECT_EQ(ZK_GameMaster::Instance(), first);
  EXPECT_EQ(eng::Engine::FindObjectsOfType<ZK_GameMaster>().size(), 1u);
}

TEST_F(GameMasterTest, WithoutATemplateABareGameMasterStillWorks) {
  // An empty resource root means that neither a template nor any data asset can be found. It has
  // to be set before the first Instance() call, which is when the template is looked up.
  const auto empty = dataFolder / "assets";
  std::filesystem::create_directories(empty);
  eng::Resources::SetRoot(empty);
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->Owner().Name(), "ZK_GameMaster");
  ASSERT_NE(master->Data(), nullptr);
  // Capturing starts after creation, which loads settings itself, so the expected count of 1
  // belongs to the LoadData call below alone.
  eng::LogCapture log;
  EXPECT_EQ(master->Data()->LoadData<Settings>(), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Info, "Cant find data Settings"), 1);
}

TEST_F(GameMasterTest, MissingDataIsLoggedEveryTimeItIsAsked) {
  DataBase* data = ZK_GameMaster::Instance()->Data();
  eng::LogCapture log;
  EXPECT_EQ(data->LoadData<UnauthoredData>(), nullptr);
  EXPECT_EQ(data->LoadData<UnauthoredData>(), nullptr);
  EXPECT_EQ(data->GetData<UnauthoredData>(), nullptr);
  // Three misses give two lines: LoadData logs on each call and does not remember an earlier
  // failure, while GetData only looks up what is loaded and stays silent.
  EXPECT_EQ(log.Count(eng::LogLevel::Info, "Cant find data UnauthoredData"), 2);
}

TEST_F(GameMasterTest, LoadedDataIsOneCopyUntilUnloaded) {
  DataBase* data = ZK_GameMaster::Instance()->Data();
  auto settings = data->LoadData<Settings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(data->LoadData<Settings>(), settings);
  EXPECT_EQ(data->GetData<Settings>(), settings);
  // Unloading drops the stored copy, so GetData returns null until the next LoadData, which makes
  // a new object instead of reviving the old one.
  data->UnLoadData<Settings>();
  EXPECT_EQ(data->GetData<Settings>(), nullptr);
  auto again = data->LoadData<Settings>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, settings) << "a fresh copy after unloading";

  // The flag is set by hand, without running a real quit, to isolate its effect on UnLoadData: the
  // call becomes a no-op and the second copy stays available.
  ZK_GameMaster::IsApplicationQuit = true;
  data->UnLoadData<Settings>();
  EXPECT_EQ(data->GetData<Settings>(), again) << "nothing unloads while the game quits";
}

TEST_F(GameMasterTest, QuitMarksTheApplicationAsQuitting) {
  ZK_GameMaster::Instance();
  EXPECT_FALSE(ZK_GameMaster::IsApplicationQuit);
  eng::Engine::Quit();
  EXPECT_TRUE(ZK_GameMaster::IsApplicationQuit);
}

TEST_F(GameMasterTest, SendEventReachesTheTransport) {
  std::vector<std::pair<std::string, EventParameters>> sent;
  // An event sent with no transport is discarded, not queued. If it were delivered later, the size
  // check below would see 2 entries instead of 1.
  ZK_GameMaster::SendEvent("dropped before a transport exists", {});
  ZK_GameMaster::SetEventTransport([&](const std::string& name, const EventParameters& parameters) {
    sent.emplace_back(name, parameters);
  });
  // The explicit int64_t selects the variant alternative that std::get<int64_t> reads back below.
  // Reading a different alternative would throw.
  ZK_GameMaster::SendEvent("level_start", {{"level", int64_t{3}}});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, "level_start");
  EXPECT_EQ(std::get<int64_t>(sent[0].second.at("level")), 3);
}

// ---- settings ----

struct SettingsCase {
  // Becomes the suffix of the test name, so it must be unique in the suite and hold only
  // characters that gtest accepts there.
  const char* name;
  const char* controlReverseFile; // null: no file
  const char* noAdsFile;
  // The two expected results, for IsReverseControl and AdsEnable.
  bool reverse;
  bool ads;
};

class SettingsInitTest : public GameMasterTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsInitTest, InitReadsTheProfile) {
  // The files must exist before Instance(), because creation already loads the settings. The
  // folder comes first since an ofstream does not create directories and would fail silently.
  std::filesystem::create_directories(dataFolder / "Saves");
  if (GetParam().controlReverseFile)
    std::ofstream(dataFolder / "Saves" / "ControlReverse") << GetParam().controlReverseFile;
  if (GetParam().noAdsFile)
    std::ofstream(dataFolder / "Saves" / "NoAds") << GetParam().noAdsFile;
  auto settings = ZK_GameMaster::Instance()->Data()->LoadData<Settings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->IsReverseControl(), GetParam().reverse);
  EXPECT_EQ(settings->AdsEnable(), GetParam().ads);
}

// The stored NoAds value is the opposite of AdsEnable: "true" gives ads false, and no file gives
// ads true. Unparsable text counts as no value, so the garbage case expects the same pair as the
// fresh profile.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsInitTest,
                         ::testing::Values(SettingsCase{"FreshProfile", nullptr, nullptr, true, true},
                                           SettingsCase{"NormalControlChosen", "false", nullptr, false, true},
                                           SettingsCase{"NoAdsBought", nullptr, "true", true, false},
                                           SettingsCase{"GarbageFilesGiveDefaults", "\x01\x02garbage",
                                                        "{\"a\":", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMasterTest, SetControlTypeStoresOnlyTheFirstChoiceUnlessRewritten) {
  // The game master installs its own transport while it is created; listen after that.
  auto settings = ZK_GameMaster::Instance()->Data()->LoadData<Settings>();
  std::vector<EventParameters> reports;
  ZK_GameMaster::SetEventTransport([&](const std::string& name, const EventParameters& parameters) {
    // Other events may pass through the same transport, so only the settings reports are counted.
    if (name == "settings")
      reports.push_back(parameters);
  });

  // Loading the settings read the variable with its default, which counts as existing.
  settings->SetControlType(false, false);
  EXPECT_TRUE(settings->IsReverseControl());
  // Reading a variable with its default makes it count as existing but writes no file, so the
  // refused change leaves nothing on disk.
  EXPECT_EQ(SavedText("ControlReverse"), "<missing>");
  EXPECT_TRUE(reports.empty());

  // The second argument permits overwriting. With it set, one call changes the value in memory,
  // writes the file and sends one report.
  settings->SetControlType(false, true);
  EXPECT_FALSE(settings->IsReverseControl());
  EXPECT_EQ(SavedText("ControlReverse"), "false");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(std::get<bool>(reports[0].at("control_type")), false);

  settings->SetControlType(true, false);
  EXPECT_FALSE(settings->IsReverseControl()) << "already stored: nothing changes";
  EXPECT_EQ(SavedText("ControlReverse"), "false");
  EXPECT_EQ(reports.size(), 1u);

  // Overwriting works repeatedly, and the total of 2 reports matches the two accepted changes; the
  // two refused calls sent none.
  settings->SetControlType(true, true);
  EXPECT_TRUE(settings->IsReverseControl());
  EXPECT_EQ(SavedText("ControlReverse"), "true");
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(GameMasterTest, AFailingReportDoesNotUndoTheSetting) {
  auto settings = ZK_GameMaster::Instance()->Data()->LoadData<Settings>();
  // The transport throws on every event. The exception must not leave SetControlType, since that
  // would fail the test, and the new value must still reach the file.
  ZK_GameMaster::SetEventTransport(
      [](const std::string&, const EventParameters&) { throw std::runtime_error("analytics down"); });
  settings->SetControlType(false, true);
  EXPECT_EQ(SavedText("ControlReverse"), "false");
}

// ---- game phases ----

struct NextPhaseCase {
  // The phase before the call, whether it was marked done, and the phase expected after
  // StartNextPhase.
  PhaseType current;
  bool done;
  PhaseType expected;
};

class NextPhaseTest : public GameMasterTest, public ::testing::WithParamInterface<NextPhaseCase> {};

TEST_P(NextPhaseTest, FollowsTheQueueAndWrapsToLevel) {
  ZK_GameMaster::GamePhase phase;
  phase.Current = GetParam().current;
  phase.Done = GetParam().done;
  phase.StartNextPhase();
  EXPECT_EQ(phase.Current, GetParam().expected);
  // Done is checked only where the phase advanced. For an unfinished phase, the unchanged Current
  // is the whole expectation.
  if (GetParam().done) {
    EXPECT_FALSE(phase.Done) << "a started phase is not done";
  }
}

// The order is Level, MiniGame, Building, then Level again. None is not in that order and leads to
// Level. With Done false the call changes nothing, so Level stays Level.
INSTANTIATE_TEST_SUITE_P(Phases, NextPhaseTest,
                         ::testing::Values(NextPhaseCase{PhaseType::Level, true, PhaseType::MiniGame},
                                           NextPhaseCase{PhaseType::MiniGame, true, PhaseType::Building},
                                           NextPhaseCase{PhaseType::Building, true, PhaseType::Level},
                                           NextPhaseCase{PhaseType::None, true, PhaseType::Level},
                                           NextPhaseCase{PhaseType::Level, false, PhaseType::Level},
                                           NextPhaseCase{PhaseType::Building, false, PhaseType::Building}),
                         [](const ::testing::TestParamInfo<NextPhaseCase>& info) {
                           auto phase = [](PhaseType p) {
                             return p == PhaseType::Level      ? "Level"
                                    : p == PhaseType::MiniGame ? "MiniGame"
                                    : p == PhaseType::Building ? "Building"
                                                               : "None";
                           };
                           // The same phase appears both done and not done, so the suffix keeps
                           // the names unique, as in LevelDone and LevelGoing.
                           return std::string(phase(info.param.current)) +
                                  (info.param.done ? "Done" : "Going");
                         });

TEST_F(GameMasterTest, APhaseOutsideTheQueueIsRefusedWithALogLine) {
  ZK_GameMaster::GamePhase phase;
  // Done is raised first so that a reset by StartPhase would show. Current keeps its default,
  // Level, and each of the two refused calls logs one error.
  phase.Done = true;
  eng::LogCapture log;
  phase.SetPhase(PhaseType::None);
  phase.StartPhase(PhaseType::None);
  EXPECT_EQ(phase.Current, PhaseType::Level);
  EXPECT_TRUE(phase.Done) << "StartPhase refused before touching Done";
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "None Not exit phase"), 2);
}

TEST_F(GameMasterTest, PhaseIsSavedAsPlainJsonAndReadBack) {
  ZK_GameMaster::Instance();
  EXPECT_EQ(ZK_GameMaster::GamePhase::Get().Current, PhaseType::Level) << "a new record by default";
  ZK_GameMaster::GamePhase phase;
  // StartNextPhase moves on only from a finished phase, so CompletePhase has to come first. Level
  // (1) then becomes Prev, MiniGame (2) becomes Current and Done drops to false, which gives the
  // JSON below.
  phase.CompletePhase();
  phase.StartNextPhase();
  phase.Save();
  // Phases are stored as numbers, so renumbering the enum would change the meaning of existing
  // saves.
  EXPECT_EQ(SavedText("GamePhase"), R"({"Current":2,"Prev":1,"Done":false})");
  const auto read = ZK_GameMaster::GamePhase::Get();
  EXPECT_EQ(read.Current, PhaseType::MiniGame);
  EXPECT_EQ(read.Prev, PhaseType::Level);
}

// ---- singleton bases ----

class TestMonoSingleton : public ZK_SingletonMono<TestMonoSingleton> {
  ENG_TYPE(TestMonoSingleton)
public:
  int awakenings = 0;

protected:
  void OnAwaken() override {
    // The base version does the singleton work, such as detaching the object from its parent, so
    // an override has to call it.
    ZK_SingletonMono::OnAwaken();
    ++awakenings;
  }
};
ENG_REGISTER_COMPONENT(TestMonoSingleton);

class TestManager : public Manager<TestManager> {
  ENG_TYPE(TestManager)
};
ENG_REGISTER_COMPONENT(TestManager);

class SingletonTest : public GameMasterTest {
protected:
  // Static instances outlive a single test. Without the resets, a test could start with the
  // previous test's instance, and the check that no manager exists yet would depend on test order.
  void SetUp() override {
    GameMasterTest::SetUp();
    TestMonoSingleton::ResetForTests();
    TestManager::ResetForTests();
  }
};

TEST_F(SingletonTest, MadeBareWhenThereIsNoTemplate) {
  TestMonoSingleton* made = TestMonoSingleton::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner().Name(), "TestMonoSingleton");
  EXPECT_TRUE(made->Owner().KeptAlive());
  EXPECT_EQ(made->awakenings, 1);
  EXPECT_EQ(TestMonoSingleton::Instance(), made);
}

TEST_F(SingletonTest, MadeFromItsTemplateAndMovedToTheTop) {
  const auto assets = dataFolder / "assets";
  std::filesystem::create_directories(assets / "Singleton");
  // The temporary stream closes at the end of this statement, so the template is fully written
  // before Instance() reads it. The component sits on a child, which shows that it is found below
  // the template's root object.
  std::ofstream(assets / "Singleton" / "TestMonoSingletonPrefab.json")
      << R"({"name": "Holder", "children": [{"name": "FromTemplate", "components": [{"type": "TestMonoSingleton"}]}]})";
  eng::Resources::SetRoot(assets);
  TestMonoSingleton* made = TestMonoSingleton::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner().Name(), "FromTemplate");
  EXPECT_EQ(made->GetTransform().Parent(), nullptr) << "OnAwaken detaches from the parent";
}

TEST_F(SingletonTest, ADuplicateIsDestroyedAtOnce) {
  TestMonoSingleton* first = TestMonoSingleton::Instance();
  eng::GameObject* other = eng::Engine::CreateObject("Other");
  eng::Ref<eng::GameObject> otherRef(other);
  other->AddComponent<TestMonoSingleton>();
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(TestMonoSingleton::Instance(), first);
}

TEST_F(SingletonTest, NoInstanceAfterQuit) {
  TestMonoSingleton::Instance();
  TestManager::Instance();
  // Both singletons exist by now, so the null results show that Instance() stops handing them out
  // after quitting and makes no replacements.
  eng::Engine::Quit();
  EXPECT_EQ(TestMonoSingleton::Instance(), nullptr);
  EXPECT_EQ(TestManager::Instance(), nullptr);
}

TEST_F(SingletonTest, ManagerLooksUnderTheSingletonFolder) {
  EXPECT_EQ(TestManager::TemplatePath(), "Game/Prefabs/Singleton/Singleton/TestManagerPrefab");
  // IsExist only looks: it is false before the first Instance() call and does not create the
  // manager.
  EXPECT_FALSE(TestManager::IsExist());
  TestManager* made = TestManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(TestManager::IsExist());
  EXPECT_EQ(made->Owner().Name(), "TestManager");
}

} // namespace
