// The local ad network: loads after their delay or fail with the set code, shows refused with the
// reason, the panel's countdown and close control driven through the pointer, and the reward only
// for an ad that ran out its countdown.

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunWide.h"
#include "engine/core/Time.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Both formats use this same id, so whatever keeps their loads and events apart has to be the
// format and not the unit.
const std::string Unit = "00000000000000aa";

// The events of one format, in the order they came, as "Loaded", "Hidden" ...
class AdNetworkTest : public uitest::UiTest {
protected:
  // The reset comes before the load time is set, so it cannot undo it. Listening happens once
  // here, and tests that call ResetAll again for each case rely on these subscriptions surviving
  // it.
  void SetUp() override {
    UiTest::SetUp();
    RunWideState::ResetAll();
    AdNetwork::Control().loadSeconds = 2.0;
    Listen(AdNetwork::Interstitial(), inter);
    Listen(AdNetwork::Rewarded(), reward);
  }
  void TearDown() override {
    // The network's events outlive the test; its listeners must not.
    for (Subscription& subscription : subscriptions)
      subscription.Cancel();
    // Runs after the listeners are cancelled, so nothing the reset might raise can write into this
    // fixture's vectors.
    RunWideState::ResetAll();
    UiTest::TearDown();
  }

  // The handlers keep a reference to the given vector, so it must live until its subscriptions are
  // cancelled; the fixture's members do. Both formats share lastError, which holds whichever
  // failure came last.
  void Listen(AdNetwork::Callbacks& callbacks, std::vector<std::string>& into) {
    auto named = [&into](const char* name) {
      return [&into, name](const std::string&, const AdInfo&) { into.emplace_back(name); };
    };
    subscriptions.push_back(callbacks.OnAdLoaded.Subscribe(named("Loaded")));
    subscriptions.push_back(callbacks.OnAdDisplayed.Subscribe(named("Displayed")));
    subscriptions.push_back(callbacks.OnAdHidden.Subscribe(named("Hidden")));
    subscriptions.push_back(callbacks.OnAdReceivedReward.Subscribe(named("Reward")));
    subscriptions.push_back(callbacks.OnAdClicked.Subscribe(named("Clicked")));
    subscriptions.push_back(
        callbacks.OnAdLoadFailed.Subscribe([&into, this](const std::string&, const AdErrorInfo& error) {
          into.push_back("LoadFailed");
          lastError = error;
        }));
    subscriptions.push_back(callbacks.OnAdDisplayFailed.Subscribe(
        [&into, this](const std::string&, const AdErrorInfo& error, const AdInfo&) {
          into.push_back("DisplayFailed");
          lastError = error;
        }));
  }

  static void Seconds(double seconds) {
    // Adding a half rounds to the nearest frame: 2.1 s is 126 frames even if the product comes out
    // slightly below 126, where plain truncation would lose one.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame)
      uitest::Frame();
  }

  // Waits by the current setting, not a fixed 2 s, so it also works after a reset or a changed
  // load time. A failed ASSERT leaves only this helper, and the calling test goes on.
  static void LoadReward() {
    AdNetwork::LoadRewardedAd(Unit);
    Seconds(AdNetwork::Control().loadSeconds + 0.1);
    ASSERT_TRUE(AdNetwork::IsRewardedAdReady(Unit));
  }

  static Vec2 CloseCentre() {
    GameObject* close = AdNetwork::CloseControl();
    // With no panel there is no control to measure; the point (-1, -1) then makes the tap miss,
    // and the test fails at its own checks instead of on a null pointer.
    return close ? close->GetComponent<ui::RectTransform>()->ScreenRect().Center() : Vec2(-1.f);
  }

  std::vector<std::string> inter;
  std::vector<std::string> reward;
  AdErrorInfo lastError;
  std::vector<Subscription> subscriptions;
};

TEST_F(AdNetworkTest, AnAdIsReadyOnlyOnceItsLoadTimeHasPassed) {
  for (double loadSeconds : {0.5, 2.0, 4.0}) {
    // Without the reset the ad loaded in the previous round would still be ready and the early
    // check would fail; the event list needs its own clearing because it belongs to the fixture.
    RunWideState::ResetAll();
    inter.clear();
    AdNetwork::Control().loadSeconds = loadSeconds;
    AdNetwork::LoadInterstitial(Unit);
    // The two waits bracket the load time by 0.1 s on each side: for 2 s, nothing may have
    // happened at 1.9 s and the ad must be there at 2.1 s.
    Seconds(loadSeconds - 0.1);
    EXPECT_FALSE(AdNetwork::IsInterstitialReady(Unit)) << loadSeconds;
    EXPECT_TRUE(inter.empty()) << loadSeconds;
    Seconds(0.2);
    EXPECT_TRUE(AdNetwork::IsInterstitialReady(Unit)) << loadSeconds;
    EXPECT_EQ(inter, std::vector<std::string>{"Loaded"}) << loadSeconds;
    EXPECT_FALSE(AdNetwork::IsRewardedAdReady(Unit)) << "the formats load apart";
  }
}

TEST_F(AdNetworkTest, ALoadToldToFailReportsItsCodeAndLeavesNothingReady) {
  AdNetwork::Control().loadFailureCode = 204;
  AdNetwork::LoadRewardedAd(Unit);
  Seconds(2.1);
  EXPECT_EQ(reward, std::vector<std::string>{"LoadFailed"});
  EXPECT_EQ(lastError.MediatedNetworkErrorCode, 204);
  EXPECT_FALSE(AdNetwork::IsRewardedAdReady(Unit));
}

TEST_F(AdNetworkTest, ShowsThatCannotHappenFailWithTheirReasonAndOpenNoPanel) {
  struct Case {
    const char* name;
    bool load;
    int displayFailureCode;
    int expectedCode;
  };
  for (const Case& c : {Case{"nothing loaded", false, 0, -24}, Case{"told to fail", true, 3001, 3001}}) {
    RunWideState::ResetAll();
    reward.clear();
    if (c.load)
      LoadReward();
    // Drops the Loaded event of the preparation, so the list compared below holds only what the
    // show caused.
    reward.clear();
    // Set after the load, so it concerns the show alone. Zero forces no failure: in the first case
    // the code -24 comes from the network itself, because no ad is ready.
    AdNetwork::Control().displayFailureCode = c.displayFailureCode;
    AdNetwork::ShowRewardedAd(Unit, "ZK_rewind");
    uitest::Frame();
    EXPECT_EQ(reward, std::vector<std::string>{"DisplayFailed"}) << c.name;
    EXPECT_EQ(lastError.MediatedNetworkErrorCode, c.expectedCode) << c.name;
    EXPECT_FALSE(AdNetwork::PanelOpen()) << c.name;
    EXPECT_FALSE(AdNetwork::IsRewardedAdReady(Unit)) << c.name << ": a failed show uses the ad up";
  }
}

TEST_F(AdNetworkTest, ARewardedAdPaysOnlyWhenItsCountdownRanOutBeforeTheCloseTap) {
  struct Case {
    const char* name;
    double watchSeconds;
    std::vector<std::string> events;
  };
  // The cases are built around the configured countdown, 0.2 s or 12 frames to either side of its
  // end, so they follow the setting if its value changes.
  const double countdown = AdNetwork::Control().rewardCountdown;
  for (const Case& c : {Case{"closed at once", 0.2, {"Displayed", "Hidden"}},
                        Case{"closed a moment early", countdown - 0.2, {"Displayed", "Hidden"}},
                        Case{"watched out", countdown + 0.2, {"Displayed", "Reward", "Hidden"}}}) {
    RunWideState::ResetAll();
    LoadReward();
    reward.clear();
    AdNetwork::ShowRewardedAd(Unit, "ZK_double_coins");
    ASSERT_TRUE(AdNetwork::PanelOpen()) << c.name;
    Seconds(c.watchSeconds);
    EXPECT_EQ(AdNetwork::CountdownLeft() > 0.0, c.watchSeconds < countdown) << c.name;
    // The close control works during the countdown too; closing early hides the ad without paying.
    // When the countdown has run out, Reward comes before Hidden.
    uitest::Tap(CloseCentre());
    uitest::Frame();
    EXPECT_EQ(reward, c.events) << c.name;
    EXPECT_FALSE(AdNetwork::PanelOpen()) << c.name;
    // A countdown that kept running behind a closed panel would pay within this second in the case
    // closed 0.2 s early.
    Seconds(1.0);
    EXPECT_EQ(reward, c.events) << c.name << ": nothing comes after the close";
  }
}

TEST_F(AdNetworkTest, ThePanelCoversTheInterfaceUnderItSoATapReachesOnlyTheAd) {
  int underneath = 0;
  GameObject* canvas = uitest::MakeCanvas(100);
  uitest::MakeButton(canvas, "Under", {540.f, 960.f}, {0.f, 0.f}, &underneath);
  AdNetwork::LoadInterstitial(Unit);
  Seconds(2.1);
  AdNetwork::ShowInterstitial(Unit, "ZK");
  Seconds(0.5);
  uitest::Tap({270.f, 480.f});
  EXPECT_EQ(underneath, 0);
  EXPECT_TRUE(AdNetwork::PanelOpen());
  uitest::Tap(CloseCentre());
  uitest::Frame();
  EXPECT_FALSE(AdNetwork::PanelOpen());
  // The same point as the first tap. That it now reaches the button proves the earlier miss was
  // the panel's doing and not a badly aimed tap.
  uitest::Tap({270.f, 480.f});
  EXPECT_EQ(underneath, 1) << "the interface answers again once the ad is gone";
}

TEST_F(AdNetworkTest, ASecondShowWhileOneIsOnScreenFailsAndLeavesTheFirstAlone) {
  AdNetwork::LoadInterstitial(Unit);
  // Its wait serves the interstitial requested just before as well, so both ads are ready and only
  // the open panel can make the second show fail.
  LoadReward();
  inter.clear();
  AdNetwork::ShowRewardedAd(Unit);
  AdNetwork::ShowInterstitial(Unit);
  uitest::Frame();
  EXPECT_EQ(inter, std::vector<std::string>{"DisplayFailed"});
  EXPECT_TRUE(AdNetwork::PanelOpen());
  EXPECT_EQ(AdNetwork::PanelFormat(), AdFormat::Rewarded);
}

TEST_F(AdNetworkTest, InitializationAnswersAfterItsDelayOnTheRealClock) {
  int initialized = 0;
  // Kept in the fixture's list so that TearDown cancels it along with the others.
  subscriptions.push_back(AdNetwork::OnSdkInitialized().Subscribe([&] { ++initialized; }));
  AdNetwork::Control().initSeconds = 1.0;
  AdNetwork::InitializeSdk();
  Time::SetScale(0.f); // a paused game does not hold the network up
  Seconds(0.9);
  EXPECT_EQ(initialized, 0);
  EXPECT_FALSE(AdNetwork::IsInitialized());
  Seconds(0.2);
  // A repeated call once initialization is done must not answer again; the 2 s that follow are
  // twice the delay, long enough for a second answer to show up in the count.
  AdNetwork::InitializeSdk();
  Seconds(2.0);
  EXPECT_EQ(initialized, 1);
  EXPECT_TRUE(AdNetwork::IsInitialized());
  // The time scale is global, so it is put back for whatever runs next.
  Time::SetScale(1.f);
}

} // namespace
