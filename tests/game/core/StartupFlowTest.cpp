/*
 * Runs the start-up scenes inside the test process and checks which scene is active after a
 * measured amount of game time. LoadSceneNow switches at once, while a change asked for by a
 * component takes effect in a later step, so tests step once between a click and the check of the
 * active scene. What an earlier session did is represented by saved state, the agreement flag in
 * PrefsStorage and the tutorial step as a file in the save folder, and has to be in place before
 * the scene that reads it is loaded. Timed holds are checked from both sides: still there just
 * before the deadline, gone shortly after.
 */
#include "../GameTestSupport.h"
#include "../StandInServices.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/Input.h"
#include "game/persistence/PrefsStorage.h"
#include "game/persistence/Profile.h"
#include "game/startup/LevelAgreementUi.h"
#include "game/startup/LevelMasterAgreement.h"
#include "game/startup/LevelMasterIntro.h"
#include "game/startup/Opening.h"
#include "game/startup/Starter.h"
#include "game/startup/StartupFlow.h"
#include "game/ui/AudioManager.h"

namespace {

class StartupFlowTest : public GameTest {
protected:
  // What a previous session left behind: the agreement flag and the tutorial step.
  void Remember(bool agreed, int tutorialStep) {
    // With agreed false nothing is stored, so the flag is absent rather than saved as false.
    if (agreed)
      PrefsStorage::Save(PrefsType::Agreement, true);
    // The file is written before any scene has run, so the folder may not exist yet; an existing
    // one is left as it is.
    std::filesystem::create_directories(dataFolder / "Saves");
    // The step is stored as plain decimal text, the form SavedText reads back. WriteFileAtomic
    // returns its error text, so an empty string means success. A failed ASSERT here leaves only
    // this helper, not the calling test.
    ASSERT_EQ(eng::WriteFileAtomic(dataFolder / "Saves" / "ZK_TutorialStep", std::to_string(tutorialStep)),
              "");
  }

  // A file that cannot be read comes back as "<missing>", which keeps it apart from an empty one
  // in a failure message.
  std::string SavedText(const std::string& variable) {
    return eng::ReadFile(dataFolder / "Saves" / variable).value_or("<missing>");
  }
};

TEST_F(StartupFlowTest, FirstLaunchWalksAgreementOpeningAndGame) {
  // No Remember call comes first: the absence of saved state is what makes this a first launch.
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::SplashScene));
  eng::Engine::Step(1.0 / 60);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::InitializeScene);

  // The initialization scene holds for two seconds of game time.
  RunFor(1.9);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::InitializeScene);
  EXPECT_TRUE(ZK_GameMaster::HasInstance());
  // Together with the 1.9 s above this allows a change between about 1.9 and 2.4 s, on both sides
  // of the two-second hold.
  ASSERT_TRUE(RunUntilScene(StartupFlow::AgreementScene, 0.5));

  // The panel waits for the player.
  RunFor(3);
  ASSERT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::AgreementScene);
  auto* panel = eng::Engine::FindObjectOfType<LevelAgreementUi>();
  ASSERT_NE(panel, nullptr);
  panel->OnClickOk();
  // The click itself saves the flag, before the step that changes the scene.
  EXPECT_TRUE(PrefsStorage::LoadDefault<bool>(PrefsType::Agreement, false));
  eng::Engine::Step(1.0 / 60);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::OpeningScene);

  // The opening ends without input; the limit of 10 s only bounds the wait. Leaving it moves the
  // tutorial step to 1, which sends the next launch straight to the game.
  ASSERT_TRUE(RunUntilScene(StartupFlow::GameScene, 10));
  EXPECT_EQ(SavedText("ZK_TutorialStep"), "1");
}

TEST_F(StartupFlowTest, AgreeingHandsTheConsentToTheAdService) {
  TestAds ads;
  ZK_GameMaster::Instance()->SetAdsService(&ads);
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::AgreementScene));
  auto* panel = eng::Engine::FindObjectOfType<LevelAgreementUi>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(ads.consents.empty()) << "nothing is said before the player agrees";
  panel->OnClickOk();
  // Comparing the whole list also fails on a second call, not just on a wrong value.
  EXPECT_EQ(ads.consents, std::vector<bool>{true});
  // The service lives on this test's stack, so the game master must let go of it before the test
  // returns.
  ZK_GameMaster::Instance()->SetAdsService(nullptr);
}

// One saved tutorial step and the scene it must lead to. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores.
struct LaterLaunch {
  const char* name;
  int tutorialStep;
  const char* expectedScene;
};

class LaterLaunchTest : public StartupFlowTest, public ::testing::WithParamInterface<LaterLaunch> {};

TEST_P(LaterLaunchTest, InitializationPicksTheSceneFromTheTutorialStep) {
  Remember(true, GetParam().tutorialStep);
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::InitializeScene));
  RunFor(1.5);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::InitializeScene);
  ASSERT_TRUE(RunUntilScene(GetParam().expectedScene, 1.0));
  RunFor(0.5);
  // Only the game scene is checked again after the extra half second, to see that nothing moves
  // the player on from it.
  if (std::string(GetParam().expectedScene) == StartupFlow::GameScene) {
    EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::GameScene);
  }
  // One load for the initialization scene and one for its target; a detour through the agreement
  // would make three.
  EXPECT_EQ(eng::Engine::SceneLoadCount(), 2) << "the agreement scene is skipped";
}

INSTANTIATE_TEST_SUITE_P(Startup, LaterLaunchTest,
                         ::testing::Values(LaterLaunch{"StepZeroReplaysTheOpening", 0,
                                                       StartupFlow::OpeningScene},
                                           LaterLaunch{"StepOneGoesToTheGame", 1, StartupFlow::GameScene},
                                           LaterLaunch{"LaterStepGoesToTheGame", 7, StartupFlow::GameScene}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupFlowTest, AgreementSceneContinuesAtOnceWhenAlreadyAccepted) {
  Remember(true, 3);
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::AgreementScene));
  // Checked before any step: the request is already waiting, but the active scene changes only in
  // the step below.
  EXPECT_TRUE(eng::Engine::SceneLoadPending()) << "Continue ran while the scene was created";
  eng::Engine::Step(1.0 / 60);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::GameScene);
}

TEST_F(StartupFlowTest, AgreementSceneWaitsWhenNotAccepted) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::AgreementScene));
  RunFor(2);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::AgreementScene);
  EXPECT_FALSE(PrefsStorage::IsExist(PrefsType::Agreement));
}

TEST_F(StartupFlowTest, AgreementLinksOpenThePrivacyPolicy) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::AgreementScene));
  auto* panel = eng::Engine::FindObjectOfType<LevelAgreementUi>();
  ASSERT_NE(panel, nullptr);
  panel->OnClickPP();
  panel->OnClickUA();
  ASSERT_EQ(openedLinks.size(), 2u);
  EXPECT_EQ(openedLinks[0], "https://longshot-game.example.com/privacy");
  // Both buttons lead to the same page.
  EXPECT_EQ(openedLinks[1], openedLinks[0]);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::AgreementScene) << "links do not continue";
}

TEST_F(StartupFlowTest, GameMasterSurvivesTheWholeChain) {
  Remember(true, 1);
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::InitializeScene));
  eng::Engine::Step(1.0 / 60);
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  ASSERT_NE(master, nullptr);
  // The handle tells whether the object is still alive, which the raw pointer alone cannot.
  eng::Ref<ZK_GameMaster> handle(master);
  ASSERT_TRUE(RunUntilScene(StartupFlow::GameScene, 3));
  EXPECT_TRUE(handle) << "the game master is kept alive across scene loads";
  EXPECT_EQ(ZK_GameMaster::Instance(), master);
}

TEST_F(StartupFlowTest, OpeningEndsOnceEvenWhenAskedTwice) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::OpeningScene));
  auto* opening = eng::Engine::FindObjectOfType<ZK_Opening>();
  ASSERT_NE(opening, nullptr);
  opening->LoadGame();
  // Asked again before a step has run, while the first request is still pending. A second load
  // would raise the count below to 3.
  opening->LoadGame();
  eng::Engine::Step(1.0 / 60);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::GameScene);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), 2);
  EXPECT_EQ(SavedText("ZK_TutorialStep"), "1");
}

TEST_F(StartupFlowTest, OpeningPlaysItsIntroQuarterOfASecondIn) {
  // The manager is shared through Instance(), so it is reset before and after to keep its state
  // from crossing between tests.
  ZK_AudioManager::ResetForTests();
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::OpeningScene));
  ZK_AudioManager* audio = ZK_AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  RunFor(0.2);
  EXPECT_FALSE(audio->SoundSource()->IsPlaying());
  RunFor(0.1);
  EXPECT_TRUE(audio->SoundSource()->IsPlaying()) << "ZK_intro plays once 0.25 s in";
  ZK_AudioManager::ResetForTests();
}

TEST_F(StartupFlowTest, StarterGivesTheFirstArrowOnce) {
  eng::GameObject* object = eng::Engine::CreateObject("Starter");
  object->AddComponent<ZK_Starter>();
  eng::Engine::Step(1.0 / 60);
  // No scene was loaded first: the component alone saves the arrow and moves on to the opening
  // within one step.
  EXPECT_EQ(SavedText("ZK_Arrows"), "1");
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::OpeningScene);
}

TEST_F(StartupFlowTest, IntroLeavesAfterItsDelayAndRemembersIt) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow("ZK_Intro"));
  RunFor(4.9);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), "ZK_Intro");
  // The change must fall between about 4.9 and 5.2 s.
  ASSERT_TRUE(RunUntilScene(StartupFlow::InitializeScene, 0.3));
  EXPECT_TRUE(PrefsStorage::LoadDefault<bool>(PrefsType::Intro, false));
}

TEST_F(StartupFlowTest, IntroSkipAsksBeforeLeaving) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow("ZK_Intro"));
  auto* intro = eng::Engine::FindObjectOfType<LevelMasterIntro>();
  ASSERT_NE(intro, nullptr);
  eng::GameObject* skip = eng::Engine::Find("Skip");
  ASSERT_NE(skip, nullptr);
  // Looks the child up afresh on each call. The name must belong to a child of Skip, since the
  // result is used without a null check.
  auto shown = [&](const char* name) { return skip->GetTransform().Find(name)->Owner().ActiveSelf(); };

  // Skip only swaps the question for its two answers, and NoSkip swaps them back; neither leaves
  // the scene.
  intro->Skip();
  EXPECT_FALSE(shown("Ask"));
  EXPECT_TRUE(shown("Yes"));
  EXPECT_TRUE(shown("No"));
  intro->NoSkip();
  EXPECT_TRUE(shown("Ask"));
  EXPECT_FALSE(shown("Yes"));
  EXPECT_FALSE(shown("No"));

  intro->Skip();
  intro->YesSkip();
  // A repeated answer before the step must not load the scene twice, hence the count of 2 below.
  intro->YesSkip();
  eng::Engine::Step(1.0 / 60);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), StartupFlow::InitializeScene);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), 2);
}

} // namespace

TEST_F(StartupFlowTest, ATapSkipsTheOpeningOnlyOnceItHasBeenSeen) {
  for (const bool seenBefore : {false, true}) {
    SCOPED_TRACE(seenBefore ? "seen before" : "first viewing");
    // Set in both passes, because the first pass leaves the value at 1.
    eng::PreferenceStore::SetInt("OpeningSeen", seenBefore ? 1 : 0);
    ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::OpeningScene));
    RunFor(0.5);
    eng::Input::InjectPointerDown({270.f, 480.f});
    RunFor(0.1);
    eng::Input::InjectPointerUp({270.f, 480.f});
    RunFor(0.2);
    // One comparison covers both passes: the tap must leave the opening when it was seen before
    // and must not when it was not.
    EXPECT_EQ(eng::Engine::ActiveSceneName() == StartupFlow::GameScene, seenBefore);
    EXPECT_EQ(eng::PreferenceStore::GetInt("OpeningSeen", 0), 1) << "watching it once is remembered";
    // Clears the injected pointer so the next pass starts without it.
    eng::Input::Reset();
  }
}
