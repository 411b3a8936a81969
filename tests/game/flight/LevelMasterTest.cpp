/*
 * Plays the game scene headless through the run fixture and checks how one try leads to the next:
 * the try count, the interstitial request, music and camera during flight, leaving for the menu,
 * and the completion view. Scene tests load the run first, since the bow, arrow and level master
 * come with the scene; Flying() stays null until a launch. The singletons are looked up again
 * after a reload because a new scene brings new objects. One test stands apart: it runs the game
 * binary twice with one seed and compares what the two processes print.
 */
#include "RunSceneFixture.h"

#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/CompletedGameView.h"
#include "game/persistence/Profile.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/io/PreferenceStore.h"
#include "game/camera/Camera.h"
#include "game/hud/WindowGame.h"
#include "game/persistence/PrefsKeys.h"
#include "game/ui/AudioManager.h"
#include "game/world/EndlessWorld.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

class LevelMasterTest : public RunSceneTest {
protected:
  // Walks the recorded events from newest to oldest, because the fixture's list outlives scene
  // reloads and may hold several level_start entries. After a reload it therefore yields 2, not
  // the earlier 1. With no such event it gives -1, which no expected try matches. The "try"
  // parameter must be present and held as int64_t, or the lookup throws.
  int LastTry() const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->first == "level_start")
        return static_cast<int>(std::get<int64_t>(it->second.at("try")));
    return -1;
  }
};

TEST_F(LevelMasterTest, TheFirstRunIsTryOneAndARestartIsTryTwo) {
  LoadRun();
  ZK_LevelMaster* level = ZK_LevelMaster::Instance();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->TryQuantity(), 1);
  EXPECT_EQ(LastTry(), 1);
  EXPECT_FALSE(eng::PreferenceStore::HasKey(PrefsKeys::Try)) << "reading does not write";

  level->ReloadZKGame();
  // The new scene is checked after a few frames, so the requested reload has time to happen and
  // settle.
  Steps(3);
  EXPECT_EQ(eng::PreferenceStore::GetInt(PrefsKeys::Try, 0), 2);
  ASSERT_NE(ZK_LevelMaster::Instance(), nullptr);
  EXPECT_NE(ZK_LevelMaster::Instance(), level) << "the scene was loaded again";
  EXPECT_EQ(ZK_LevelMaster::Instance()->TryQuantity(), 2);
  EXPECT_EQ(LastTry(), 2);
}

TEST_F(LevelMasterTest, TheInterstitialRuleTakesEveryOtherShotPastTheTutorialWithAdsOn) {
  struct Case {
    int shots, step;
    bool ads, offer;
  };
  // Each refused row breaks a single condition, so a failure points at the rule that slipped: 1
  // and 3 shots are odd, step 4 is one short of the accepted step 5, and the last row has ads off.
  for (const Case& c : {Case{0, 5, true, true}, Case{1, 5, true, false}, Case{2, 9, true, true},
                        Case{3, 9, true, false}, Case{4, 4, true, false}, Case{4, 5, false, false}}) {
    EXPECT_EQ(ZK_LevelMaster::ShouldOfferInterstitial(c.shots, c.step, c.ads), c.offer)
        << c.shots << " shots, step " << c.step << (c.ads ? " ads" : " no ads");
  }
}

TEST_F(LevelMasterTest, AFreshSaveAsksNoInterstitialDuringTheTutorial) {
  TestAds ads;
  // Installed before the load because the request, if there is one, comes while the scene starts.
  // The service is a local of the test, so it must be detached again before the test returns.
  ZK_GameMaster::Instance()->SetAdsService(&ads);
  LoadRun();
  EXPECT_TRUE(ads.inters.empty()) << "a new player is at tutorial step 1";
  ZK_GameMaster::Instance()->SetAdsService(nullptr);
}

TEST_F(LevelMasterTest, APlayerPastTheTutorialIsAskedForTheInterstitialOnEveryOtherTry) {
  TestAds ads;
  ZK_GameMaster::Instance()->SetAdsService(&ads);
  // Step 5 is the lowest step the rule accepts. Both it and the static shot count must be in place
  // before the load that reads them.
  ZK_GameMaster::PlayerProfile()->Set(ProfileVariableType::ZK_TutorialStep, 5, true);
  ZK_Bow::ShotQuantity = 2;
  LoadRun();
  EXPECT_EQ(ads.inters, std::vector<std::string>{"ZK"});
  ZK_Bow::ShotQuantity = 3;
  ZK_LevelMaster::Instance()->ReloadZKGame();
  Steps(3);
  // The list still holds the request from the first load, so a size of 1 means the reload added
  // none.
  EXPECT_EQ(ads.inters.size(), 1u) << "an odd shot count asks nothing";
  ZK_GameMaster::Instance()->SetAdsService(nullptr);
}

TEST_F(LevelMasterTest, ABounceOfTheSameArrowNeitherStopsTheFlightMusicNorRestartsTracking) {
  LoadRun();
  Launch(0.7f);
  RunFor(0.5); // the ambience fades out, the flight's music comes in
  ZK_AudioManager* audio = ZK_AudioManager::Instance();
  ASSERT_TRUE(audio->IsMusicPlaying());
  ASSERT_NE(audio->MusicSource()->Clip(), nullptr);
  EXPECT_EQ(audio->MusicSource()->Clip()->Name(), "arrow_flight_Normal");
  ZK_EndlessWorld* world = eng::Engine::FindObjectOfType<ZK_EndlessWorld>();
  ASSERT_EQ(world->TrackedArrow(), &Flying()->Owner());
  // Taken as a baseline before the push; the distance must read the same afterwards if tracking
  // carried on undisturbed.
  const float skipped = ZK_EndlessWorld::SkipDistance;

  Flying()->Push({1.f, 1.f, 0.f}, 1.f, 0.5f); // a bouncer's push
  RunFor(0.5);
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_EQ(audio->MusicSource()->Clip()->Name(), "arrow_flight_Normal");
  EXPECT_EQ(world->TrackedArrow(), &Flying()->Owner());
  EXPECT_FLOAT_EQ(ZK_EndlessWorld::SkipDistance, skipped);
}

TEST_F(LevelMasterTest, TheCameraFollowsTheArrowFromTheLaunch) {
  LoadRun();
  ZK_Camera* camera = ZK_Camera::Instance();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->Arrow.Get(), nullptr);
  Launch(0.9f);
  EXPECT_EQ(camera->Arrow.Get(), Flying());
  RunFor(2.0);
  // Camera minus arrow, so a negative x puts the camera at a smaller x than the arrow, which flies
  // towards positive x.
  const eng::Vec3 gap = camera->GetTransform().Position() - Flying()->GetTransform().Position();
  EXPECT_LT(gap.x, 0.f) << "the camera looks on from behind";
  EXPECT_LT(glm::length(gap), 60.f) << "and stays close";
}

TEST_F(LevelMasterTest, LeavingForTheMenuKeepsTheSceneClosesTheWindowAndRestoresTime) {
  LoadRun();
  Launch(0.9f);
  RunFor(0.5);
  // Time must really be running fast at this point, otherwise the later check for a scale of 1
  // would pass without anything being restored.
  ASSERT_GT(eng::Time::Scale(), 1.f);
  const int loads = eng::Engine::SceneLoadCount();
  ZK_LevelMaster::Instance()->CloseZKGameOpenMenu();
  Steps(2);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::GameScene);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f);
  EXPECT_FLOAT_EQ(eng::Time::FixedStep(), 0.02f);
  EXPECT_EQ(eng::Engine::FindObjectOfType<ZK_WindowGame>(), nullptr);
}

TEST_F(LevelMasterTest, AWholeRunLandsOnTheCompletionViewAndCollectingStartsTheNextTry) {
  LoadRun();
  ClearMonsters();
  Launch(1.f);
  ASSERT_TRUE(RunToLanding());
  ZK_CompletedGameView* view = ZK_CompletedGameView::Instance();
  ASSERT_NE(view, nullptr) << "the game scene carries the completion view";
  ASSERT_EQ(eng::Services::Find<ZK_CompletionScreen>(), view);
  const int loads = eng::Engine::SceneLoadCount();
  RunFor(6.0);
  ASSERT_TRUE(view->Shown());
  ASSERT_TRUE(view->ButtonsReady());
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads) << "no silent reload: the player chooses when";
  EXPECT_TRUE(view->IsNewRecord()) << "the first landing beats an empty record";
  // The tap goes to the centre of the button's laid-out rectangle through injected input, so the
  // test covers the whole path from pointer to reload and follows the button if the layout moves.
  const eng::Vec2 collect =
      view->CollectButton()->Owner().GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
  eng::Input::InjectPointerDown(collect);
  Steps(2);
  eng::Input::InjectPointerUp(collect);
  RunFor(2.0);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
  EXPECT_EQ(ZK_LevelMaster::Instance()->TryQuantity(), 2);
  ASSERT_NE(Bow(), nullptr);
  EXPECT_NE(Bow()->CurrentArrow.Get(), nullptr) << "a fresh arrow waits on the bow";
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f);
}

TEST_F(LevelMasterTest, NewRecordShowsOnlyWhenTheRecordFalls) {
  // An empty record is beaten by the landing, while 100000 lies far out of this shot's reach. The
  // record is stored before each load, and each round starts from a newly loaded scene.
  for (const int record : {0, 100000}) {
    SCOPED_TRACE(record);
    ZK_GameMaster::PlayerProfile()->Set(ProfileVariableType::ZK_MaxArrowDistance, record, true);
    LoadRun();
    ClearMonsters();
    Launch(0.8f);
    ASSERT_TRUE(RunToLanding());
    ZK_CompletedGameView* view = ZK_CompletedGameView::Instance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->IsNewRecord(), record == 0);
    // Find sees only what shows.
    EXPECT_EQ(eng::Engine::Find("NewRecord") != nullptr, record == 0);
  }
}

TEST_F(LevelMasterTest, WithoutAnyEndScreenTheNextTryFollowsByItself) {
  LoadRun();
  const int loads = eng::Engine::SceneLoadCount();
  ZK_LevelMaster::Instance()->RunEnded();
  // Brackets the delay: the first check falls 0.2 s before it ends, the second 0.3 s after, so
  // both an early and a missing reload fail.
  RunFor(ZK_LevelMaster::NextTryDelay - 0.2);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads);
  RunFor(0.5);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
  EXPECT_EQ(ZK_LevelMaster::Instance()->TryQuantity(), 2);
}

// The built-in player, as its users run it: the same seed prints the same lines, and its shots
// land where the game's feel wants them.
TEST(AutoplayTest, TheSameSeedPrintsTheSameRunsAndTheShotsFeelRight) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::string dir =
      std::filesystem::temp_directory_path() / ("longshot-autoplay-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Runs the binary through the shell and returns its standard output, with each index writing its
  // own file. Both runs share one save folder, so state left by the first could show up as a
  // difference in the second. The exit code uses EXPECT because ASSERT cannot be used in a lambda
  // that returns a value.
  auto run = [&](int index) {
    const std::string out = dir + "/out" + std::to_string(index) + ".txt";
    const std::string command = "'" + std::string(LONGSHOT_BINARY) +
                                "' --headless --autoplay 6 --seed 7 --data-dir '" + dir + "/save' > '" + out +
                                "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string first = run(1);
  const std::string second = run(2);
  EXPECT_EQ(first, second);
  EXPECT_FALSE(std::filesystem::exists(dir + "/save/prefs.json")) << "the player never touches the save";

  std::istringstream lines(first);
  std::string line;
  int runs = 0;
  int bareRuns = 0;
  // Kept outside the loop because a purchase carries over to later runs: if the third run buys
  // step 2, the upper limits no longer apply from that run on.
  int powerStep = 1;
  bool summary = false;
  while (std::getline(lines, line)) {
    auto json = nlohmann::json::parse(line);
    // The summary line is told apart by its key and skipped, so it does not count as a seventh
    // run.
    if (json.contains("summary")) {
      summary = true;
      EXPECT_EQ(json["runs"], 6);
      EXPECT_EQ(json["timed_out"], 0);
      continue;
    }
    ++runs;
    EXPECT_GE(json["tension"].get<double>(), 0.6 - 1e-3);
    EXPECT_GE(json["distance"].get<int>(), 1000) << line;
    EXPECT_GE(json["real_seconds"].get<double>(), 3.0) << line;
    // The player buys power at the bow before it draws; the feel targets are those of the first step.
    for (const auto& upgrade : json["upgrades"])
      if (upgrade["kind"] == "Power")
        powerStep = upgrade["step"].get<int>();
    // Bouncers relaunch the arrow, so only a shot that met none is held to the plain shot's feel.
    if (json["bounces"].get<int>() == 0 && powerStep == 1) {
      ++bareRuns;
      EXPECT_LE(json["distance"].get<int>(), 4000) << line;
      EXPECT_LE(json["real_seconds"].get<double>(), 12.0) << line;
    }
    EXPECT_GE(json["dives"].get<int>(), 1) << line;
  }
  EXPECT_EQ(runs, 6);
  // Reported, not asserted: a count of 0 means that no run was held to the upper limits.
  RecordProperty("bareRunsAtTheFirstPowerStep", bareRuns);
  EXPECT_TRUE(summary);
  std::filesystem::remove_all(dir);
}

} // namespace

TEST_F(LevelMasterTest, AfterLeavingForTheMenuTheArrowHoldsStillAndNothingOfTheRunCounts) {
  struct Case {
    const char* when;
    bool landFirst;
  };
  for (const Case& c : {Case{"mid-flight", false}, Case{"after the landing", true}}) {
    SCOPED_TRACE(c.when);
    LoadRun();
    Launch(0.9f);
    if (c.landFirst)
      ASSERT_TRUE(RunToLanding());
    else
      RunFor(0.5);
    ZK_Arrow* arrow = Flying();
    const eng::Vec3 at = arrow->GetTransform().Position();
    const int tries = ZK_LevelMaster::Instance()->TryQuantity();
    const int loads = eng::Engine::SceneLoadCount();
    int hits = 0;
    // Subscribed after the optional landing, so a hit from that landing is not counted and any hit
    // seen here came after leaving.
    eng::Subscription counting = arrow->OnHitEvent.Subscribe([&] { ++hits; });
    ZK_LevelMaster::Instance()->CloseZKGameOpenMenu();
    // Waits well past the moment when an automatic next try would have begun.
    RunFor(ZK_LevelMaster::NextTryDelay + 10.0);
    EXPECT_EQ(hits, 0) << "no landing";
    EXPECT_EQ(eng::Engine::SceneLoadCount(), loads) << "no next try";
    // The first try is not written to the store, so a missing key has to read as 1 to match
    // TryQuantity.
    EXPECT_EQ(eng::PreferenceStore::GetInt("Try", 1), tries) << "no extra try counted";
    // Confirms that the same arrow is still the released one before its position is read through
    // the old pointer.
    ASSERT_EQ(Flying(), arrow);
    EXPECT_LT(glm::length(arrow->GetTransform().Position() - at), 0.5f) << "the arrow stays where it was";
    // The callback holds a reference to this round's hit counter, so it is cancelled before the
    // counter goes out of scope.
    counting.Cancel();
  }
}
