// The shipped windows, made from their templates: the in-run window's power line, skip offer and
// late buttons, the agreement window's callback, and the settings window's switches.

#include "../GameTestSupport.h"
#include "../StandInServices.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "game/base/Pause.h"
#include "game/flight/Bow.h"
#include "game/flight/LevelMaster.h"
#include "game/services/Store.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/hud/WindowGame.h"
#include "game/persistence/Profile.h"
#include "game/services/AnalyticsService.h"
#include "game/services/TimeManager.h"
#include "game/startup/WindowAgreement.h"
#include "game/ui/AudioManager.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

#include <stdexcept>

namespace {

// Common ground for the window tests: a window is made through the window manager, its parts are
// found by path, and the engine is then stepped frame by frame or through RunFor.
class WindowsTest : public GameTest {
protected:
  void SetUp() override { GameTest::SetUp(); }
  // The null check is an EXPECT, which records a failure but still returns the pointer, so a test
  // goes on with whatever the manager gave it.
  template <typename T>
  T* Show() {
    T* window = ZK_WindowManager::Instance()->Show<T>();
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Paths are relative to the window's own transform and name nodes of its template. A path that
  // matches nothing gives null, so renaming a template node means changing the paths here as well.
  static eng::GameObject* Child(ZK_WindowBase* window, const char* path) {
    eng::Transform* found = window->GetTransform().Find(path);
    return found ? &found->Owner() : nullptr;
  }
  // One frame of a sixtieth of a second, so six frames are 0.1 s and thirteen are about 0.217 s,
  // just past the power line's 0.2 s fade.
  static void Frame() { eng::Engine::Step(1.0 / 60); }
};

TEST_F(WindowsTest, PowerLineFadesOverAFifthOfASecondOfRealTime) {
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  auto* group = Child(window, "Buttons/PowerLine")->GetComponent<eng::ui::CanvasGroup>();
  auto* fill = Child(window, "Buttons/PowerLine/Fill")->GetComponent<eng::ui::Image>();
  window->OnBowAiming(0.8f);
  EXPECT_EQ(group->Alpha(), 1.f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.8f);

  // Slow motion must not hold the line: the fade counts real time.
  eng::Time::SetScale(0.25f);
  // A draw of 0.05 is low enough to start the fade, while the fill still follows the given value
  // at once.
  window->OnBowAiming(0.05f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.05f);
  for (int i = 0; i < 6; ++i)
    Frame();
  // Six frames are 0.1 s of real time, half of the fade. Had the fade followed the quarter time
  // scale, only 0.025 s would have passed and alpha would be near 0.875.
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.01f);
  // Further low values while fading do not restart it.
  window->OnBowAiming(0.02f);
  // Seven more frames make thirteen since the fade began, about 0.217 s. A fade restarted by the
  // 0.02 call would have had only 0.117 s and would still be visible.
  for (int i = 0; i < 7; ++i)
    Frame();
  EXPECT_EQ(group->Alpha(), 0.f);
}

TEST_F(WindowsTest, DrawingTheBowAgainStopsTheFadeAndShowsTheLineAtOnce) {
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  auto* group = Child(window, "Buttons/PowerLine")->GetComponent<eng::ui::CanvasGroup>();
  window->OnBowAiming(0.8f);
  window->OnBowAiming(0.05f);
  Frame();
  Frame();
  // The fade is two frames old here, so the line is partly transparent when the stronger draw
  // arrives.
  window->OnBowAiming(0.5f);
  EXPECT_EQ(group->Alpha(), 1.f);
  // Twenty frames are a third of a second, longer than a whole fade. If the old fade were still
  // running behind the restored alpha, it would have reached 0 by now.
  for (int i = 0; i < 20; ++i)
    Frame();
  EXPECT_EQ(group->Alpha(), 1.f);
}

TEST_F(WindowsTest, ThePauseScreenHoldsThePowerLineFade) {
  ZK_Pause::IsActive = true;
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  auto* group = Child(window, "Buttons/PowerLine")->GetComponent<eng::ui::CanvasGroup>();
  window->OnBowAiming(0.8f);
  window->OnBowAiming(0.f);
  // Half a second would finish the fade twice over, so an alpha of exactly 1 shows that no part of
  // it ran during the pause.
  for (int i = 0; i < 30; ++i)
    Frame();
  EXPECT_EQ(group->Alpha(), 1.f);
  ZK_Pause::IsActive = false;
  // Once the flag is cleared the same fade finishes by itself within its normal length, with no
  // new aiming call.
  for (int i = 0; i < 13; ++i)
    Frame();
  EXPECT_EQ(group->Alpha(), 0.f);
}

TEST_F(WindowsTest, RestartAndPauseAppearOnlyAfterTheTutorialsFourthStep) {
  int step = 4;
  // The lambda captures step by reference, so assigning 5 further down changes what the tutorial
  // reports without replacing the service.
  AddService<TestTutorial>()->step = [&] { return step; };
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  eng::GameObject* restart = Child(window, "Restart");
  eng::GameObject* pause = Child(window, "Pause");
  window->OnBowFire(nullptr);
  EXPECT_FALSE(restart->ActiveSelf());
  EXPECT_FALSE(pause->ActiveSelf());

  step = 5;
  window->OnBowFire(nullptr);
  ASSERT_TRUE(restart->ActiveSelf());
  EXPECT_TRUE(pause->ActiveSelf());
  auto* image = restart->GetComponent<eng::ui::Image>();
  // The button becomes active while fully transparent and then fades in. It is part way there
  // after 1 s and fully white by 2.1 s.
  EXPECT_EQ(image->GetColor().a, 0.f);
  RunFor(1.0);
  EXPECT_GT(image->GetColor().a, 0.2f);
  EXPECT_LT(image->GetColor().a, 1.f);
  RunFor(1.1);
  EXPECT_EQ(image->GetColor(), (eng::Color{1.f, 1.f, 1.f, 1.f}));
  // A later shot leaves a shown button alone.
  window->OnBowFire(nullptr);
  EXPECT_EQ(image->GetColor().a, 1.f);
}

TEST_F(WindowsTest, FiringHidesTheButtonRowAndTheReminder) {
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  auto* buttons = Child(window, "Buttons")->GetComponent<eng::ui::CanvasGroup>();
  auto* reminder = Child(window, "Reminder")->GetComponent<eng::ui::CanvasGroup>();
  window->OnBowFire(nullptr);
  // The row stops taking input within the firing call itself, while its alpha needs up to 2.1 s to
  // reach 0.
  EXPECT_FALSE(buttons->Interactable());
  RunFor(2.1);
  EXPECT_EQ(buttons->Alpha(), 0.f);
  EXPECT_EQ(reminder->Alpha(), 0.f);
}

TEST_F(WindowsTest, SkipAsksBeforeOpeningTheNextLevel) {
  // Both values are static and decide whether the skip offer appears, so they are set before the
  // window is shown. Two shots is the smallest quantity tested here that brings up the offer.
  ZK_LevelMaster::IsFirstOpen = true;
  ZK_Bow::ShotQuantity = 2;
  // The level master shows the game window when it wakes; "Yes" leaves the run through it.
  eng::Engine::CreateObject("Level")->AddComponent<ZK_LevelMaster>();
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  Frame();
  ASSERT_TRUE(Child(window, "Skip")->ActiveSelf());
  eng::GameObject* ask = Child(window, "Skip/Ask");
  eng::GameObject* yes = Child(window, "Skip/Yes");
  eng::GameObject* no = Child(window, "Skip/No");
  ask->GetComponent<eng::ui::Button>()->Click();
  EXPECT_FALSE(ask->ActiveSelf());
  EXPECT_TRUE(yes->ActiveSelf());
  EXPECT_TRUE(no->ActiveSelf());
  // No puts the row back to its first state and leaves the window open, so only Yes may end the
  // run.
  no->GetComponent<eng::ui::Button>()->Click();
  EXPECT_TRUE(ask->ActiveSelf());
  EXPECT_FALSE(yes->ActiveSelf());
  EXPECT_TRUE(ZK_WindowManager::Instance()->IsOpen<ZK_WindowGame>());
  window->SkipButtonClick();
  yes->GetComponent<eng::ui::Button>()->Click();
  EXPECT_TRUE(ZK_WindowManager::Instance()->IsClosed<ZK_WindowGame>()) << "the run was left";
}

TEST_F(WindowsTest, SkipOfferNeedsAFirstOpenAndMoreThanOneShot) {
  struct Case {
    bool firstOpen;
    int shots;
    bool shown;
  };
  // The first two cases each miss one condition: one shot on a first open, then five shots on a
  // later open. The third meets both, with two shots as the lowest passing count.
  for (const Case& c : {Case{true, 1, false}, Case{false, 5, false}, Case{true, 2, true}}) {
    ZK_LevelMaster::IsFirstOpen = c.firstOpen;
    ZK_Bow::ShotQuantity = c.shots;
    ZK_WindowGame* window = Show<ZK_WindowGame>();
    Frame();
    EXPECT_EQ(Child(window, "Skip")->ActiveSelf(), c.shown) << c.firstOpen << " " << c.shots;
    // The window is closed and a frame run before the next case, so that the next Show starts from
    // a closed window and meets the new static values.
    ZK_WindowManager::Instance()->Close<ZK_WindowGame>(true, false);
    Frame();
  }
}

TEST_F(WindowsTest, GameWindowShowsTriesPublishesAnchorsAndHidesDemoParts) {
  // The stored try count has to be in place before the window is shown, as the counter text is
  // compared after a single frame.
  eng::PreferenceStore::SetInt("Try", 7);
  eng::Engine::CreateObject("Level")->AddComponent<ZK_LevelMaster>();
  ZK_GameMaster::Instance()->Profile->Set(ProfileVariableType::NoAds, true, true);
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  Frame();
  EXPECT_EQ(Child(window, "Tries/Count")->GetComponent<eng::ui::Text>()->GetText(), "7");
  // The anchors are reached through static accessors, so code without a window pointer can find
  // them. They must return the transforms of this very window's nodes.
  EXPECT_EQ(ZK_WindowGame::DiveInfo(), &Child(window, "Anchors/Dive")->GetTransform());
  EXPECT_EQ(ZK_WindowGame::FindMimikView(), &Child(window, "Anchors/FindMimik")->GetTransform());
  EXPECT_FALSE(Child(window, "DebugLabel")->ActiveSelf());
  EXPECT_FALSE(Child(window, "Buttons/Ads Button In Start Panel")->ActiveSelf());
}

TEST_F(WindowsTest, AgreementWindowRunsItsCallbackEvenWhenItThrowsThenCloses) {
  ZK_WindowAgreement* window = Show<ZK_WindowAgreement>();
  int calls = 0;
  window->Init([&] {
    ++calls;
    // The exception must not escape the click. The window logs its message as one error and still
    // closes, so a failing callback cannot leave the player stuck on this screen.
    throw std::runtime_error("consent store offline");
  });
  // The capture has to exist before the click, since the error is logged while the click is being
  // handled.
  eng::LogCapture log;
  Child(window, "Panel/OK")->GetComponent<eng::ui::Button>()->Click();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "consent store offline"), 1);
  EXPECT_FALSE(window->Owner().ActiveSelf());
  EXPECT_TRUE(ZK_WindowManager::Instance()->IsClosed<ZK_WindowAgreement>());
}

TEST_F(WindowsTest, AgreementWindowLinksOpenThePrivacyPolicy) {
  ZK_WindowAgreement* window = Show<ZK_WindowAgreement>();
  Child(window, "Panel/PrivacyPolicy")->GetComponent<eng::ui::Button>()->Click();
  Child(window, "Panel/TermsOfUse")->GetComponent<eng::ui::Button>()->Click();
  ASSERT_EQ(openedLinks.size(), 2u);
  EXPECT_EQ(openedLinks[0], openedLinks[1]);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the link begins with "http".
  EXPECT_EQ(openedLinks[0].rfind("http", 0), 0u);
}

TEST_F(WindowsTest, SettingsWindowShowsAndStoresTheSwitches) {
  Profile& profile = *ZK_GameMaster::Instance()->Profile;
  // Vibration is stored as off before the window opens, so its switch must show the saved value.
  // Nothing is stored here for the other two, which come up on.
  profile.Set(ProfileVariableType::VibroOn, false, true);
  ZK_WindowSettings* window = Show<ZK_WindowSettings>();
  auto* vibro = Child(window, "Panel/Vibro")->GetComponent<eng::ui::Toggle>();
  auto* sound = Child(window, "Panel/Sound")->GetComponent<eng::ui::Toggle>();
  auto* control = Child(window, "Panel/Control")->GetComponent<eng::ui::Toggle>();
  EXPECT_FALSE(vibro->IsOn());
  EXPECT_TRUE(sound->IsOn());
  EXPECT_TRUE(control->IsOn());

  vibro->SetIsOn(true);
  sound->SetIsOn(false);
  control->SetIsOn(false);
  // The fallback given to each load is the opposite of the expected value, so a switch that failed
  // to store its change would be noticed.
  EXPECT_TRUE(profile.LoadDefault<bool>(ProfileVariableType::VibroOn, false));
  EXPECT_FALSE(profile.LoadDefault<bool>(ProfileVariableType::SoundOn, true));
  EXPECT_FALSE(profile.LoadDefault<bool>(ProfileVariableType::ControlReverse, true));
}

} // namespace

TEST_F(WindowsTest, WithNoTutorialInTheGameAgainAndPauseAppearOnTheFirstShotAndWork) {
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  eng::GameObject* restart = Child(window, "Restart");
  eng::GameObject* pause = Child(window, "Pause");
  // No tutorial service is added in this test, so there is no step to wait for and the first shot
  // already brings up both buttons.
  window->OnBowFire(nullptr);
  ASSERT_TRUE(restart->ActiveSelf());
  ASSERT_TRUE(pause->ActiveSelf());

  pause->GetComponent<eng::ui::Button>()->Click();
  EXPECT_TRUE(ZK_Pause::IsActive);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.f) << "the run's time stands still";
  EXPECT_EQ(pause->GetComponentInChildren<eng::ui::Text>()->GetText(), "Resume");
  // The same button toggles: the second click clears the flag, restores the time scale to 1 and
  // puts the first label back.
  pause->GetComponent<eng::ui::Button>()->Click();
  EXPECT_FALSE(ZK_Pause::IsActive);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f);
  EXPECT_EQ(pause->GetComponentInChildren<eng::ui::Text>()->GetText(), "Pause");
}

TEST_F(WindowsTest, AgainStartsTheNextTry) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow("ZK_FullGame"));
  Frame();
  // Get is used instead of Show because loading the scene must itself have produced the window.
  ZK_WindowGame* window = ZK_WindowManager::Instance()->Get<ZK_WindowGame>();
  ASSERT_NE(window, nullptr);
  // A shot is fired first because the restart button appears only after one.
  window->OnBowFire(nullptr);
  const int loads = eng::Engine::SceneLoadCount();
  Child(window, "Restart")->GetComponent<eng::ui::Button>()->Click();
  Frame();
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
  // The fallback is 1, the number of a first try, so reading 2 proves that the click stored the
  // next number.
  EXPECT_EQ(eng::PreferenceStore::GetInt("Try", 1), 2);
}

namespace {
// A shop that sells nothing. It registers itself as the store service when it wakes and counts
// purchase requests.
class TestStore : public ZK_Store {
  ENG_TYPE(TestStore)
public:
  int asked = 0;
  void Awake() override { eng::Services::Provide<ZK_Store>(this); }
  void BuyNoAds() override { ++asked; }
};
} // namespace

TEST_F(WindowsTest, NoAdsShowsOnlyWithAShopAndOpensItsPurchase) {
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  Frame();
  EXPECT_FALSE(Child(window, "Buttons/Ads Button In Start Panel")->ActiveSelf()) << "nothing could sell it";
  // The window is closed and shown again after the shop is added, so the button's visibility is
  // decided afresh with the service present.
  ZK_WindowManager::Instance()->Close<ZK_WindowGame>(true, false);
  Frame();
  TestStore* store = AddService<TestStore>();
  window = Show<ZK_WindowGame>();
  Frame();
  eng::GameObject* ads = Child(window, "Buttons/Ads Button In Start Panel");
  ASSERT_TRUE(ads->ActiveSelf());
  ads->GetComponent<eng::ui::Button>()->Click();
  EXPECT_EQ(store->asked, 1);
}

TEST_F(WindowsTest, ThePowerLineWarmsAsItFillsAndMarksAFullDraw) {
  ZK_WindowGame* window = Show<ZK_WindowGame>();
  auto* fill = Child(window, "Buttons/PowerLine/Fill")->GetComponent<eng::ui::Image>();
  // Colour channels here go up to 1, so starting at 2 lets the first comparison pass for any
  // normal green value.
  float lastGreen = 2.f;
  for (float power : {0.2f, 0.5f, 0.8f, 0.99f}) {
    window->OnBowAiming(power);
    const eng::Color c = fill->GetColor();
    EXPECT_LT(c.g, lastGreen) << power << ": redder as it fills";
    EXPECT_FLOAT_EQ(c.r, 1.f);
    lastGreen = c.g;
  }
  // The full draw breaks the trend on purpose: green falls up to 0.99, then jumps to 1 together
  // with blue.
  window->OnBowAiming(1.f);
  EXPECT_EQ(fill->GetColor(), (eng::Color{1.f, 1.f, 1.f, 1.f})) << "a full draw shows white";
}
