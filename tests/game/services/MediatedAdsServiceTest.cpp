// The ad service over the local ad network: the cool-down between interstitials, the no-ads pack,
// the load retries on game time, the outcome handed to the caller once (and never for an ad closed
// early), and the funnel events with their placements. EmptyAdsService grants at once.

#include "../GameTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdNetwork.h"
#include "game/services/EmptyAdsService.h"
#include "game/services/MediatedAdsService.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class MediatedAdsServiceTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::GameObject* object = eng::Loader::Instantiate("Config/Ads");
    ASSERT_NE(object, nullptr);
    ads = object->GetComponent<ZK_MediatedAdsService>();
    ASSERT_NE(ads, nullptr);
    ads->environment.adsEnabled = [this] { return adsEnabled; };
    ads->environment.sendEvent = [this](const std::string& name, const EventParameters& parameters) {
      funnel.emplace_back(name, parameters);
    };
    ads->environment.customEvent = [this](const std::string& name,
                                          const ZK_MediatedAdsService::CustomParameters& parameters) {
      custom.emplace_back(name, parameters);
    };
  }
  void TearDown() override {
    for (eng::Subscription& subscription : subscriptions)
      subscription.Cancel();
    eng::Time::SetScale(1.f);
    GameTest::TearDown();
  }

  // Steps until both kinds are loaded (the SDK start, the start delay and a load).
  void RunUntilLoaded() {
    ASSERT_TRUE(eng::Engine::StepUntil([&] { return ads->IsRewardReady() && ads->IsInterReady(); }, 60 * 30));
  }
  // Steps until the real clock reads the given seconds since the service was made.
  void RunUntilReal(double seconds) { RunFor(seconds - eng::Time::RealNow()); }

  std::vector<std::string> FunnelResults(const std::string& event) const {
    std::vector<std::string> results;
    for (const auto& [name, parameters] : funnel)
      if (name == event)
        results.push_back(std::get<std::string>(parameters.at("ad_type")) + ":" +
                          std::get<std::string>(parameters.at("placement")) + ":" +
                          std::get<std::string>(parameters.at("result")));
    return results;
  }
  int CustomCount(const std::string& event) const {
    int count = 0;
    for (const auto& entry : custom)
      count += entry.first == event ? 1 : 0;
    return count;
  }

  ZK_MediatedAdsService* ads = nullptr;
  bool adsEnabled = true;
  std::vector<std::pair<std::string, EventParameters>> funnel;
  std::vector<std::pair<std::string, ZK_MediatedAdsService::CustomParameters>> custom;
  std::vector<eng::Subscription> subscriptions;
};

TEST_F(MediatedAdsServiceTest, AnInterstitialWaitsOutTheCoolDownFromStartUp) {
  RunUntilLoaded();
  RunUntilReal(60.0);
  std::vector<bool> told;
  EXPECT_FALSE(ads->ShowInter("ZK", [&](bool shown) { told.push_back(shown); }));
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_TRUE(FunnelResults("video_ads_available").empty()) << "a cool-down is not an availability";
  EXPECT_FALSE(eng::AdNetwork::PanelOpen());

  RunUntilReal(91.0);
  EXPECT_TRUE(ads->ShowInter("ZK", [&](bool shown) { told.push_back(shown); }));
  EXPECT_TRUE(eng::AdNetwork::PanelOpen());
  EXPECT_EQ(told, std::vector<bool>{false}) << "told once the ad is on screen, not before";
  RunFor(0.1);
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_EQ(FunnelResults("video_ads_available"), std::vector<std::string>{"interstitial:ZK:success"});
  EXPECT_EQ(FunnelResults("video_ads_watch"), std::vector<std::string>{"interstitial:ZK:watched"});
}

TEST_F(MediatedAdsServiceTest, ARewardedAdOrSpentSkipersHoldTheNextInterstitialBackNinetySeconds) {
  struct Case {
    const char* name;
    void (*act)(ZK_MediatedAdsService&);
  };
  const Case cases[] = {
      {"a rewarded ad", [](ZK_MediatedAdsService& service) { service.ShowReward("ZK_rewind", nullptr); }},
      {"spent skipers", [](ZK_MediatedAdsService& service) { service.ResetCoolDown(); }},
  };
  double at = 100.0;
  for (const Case& c : cases) {
    RunUntilLoaded();
    RunUntilReal(at);
    c.act(*ads);
    if (eng::AdNetwork::PanelOpen())
      eng::AdNetwork::Close();
    RunUntilLoaded();
    RunUntilReal(at + 89.0);
    EXPECT_FALSE(ads->ShowInter("ZK", nullptr)) << c.name;
    RunUntilReal(at + 91.0);
    EXPECT_TRUE(ads->ShowInter("ZK", nullptr)) << c.name;
    eng::AdNetwork::Close();
    at += 200.0;
  }
}

TEST_F(MediatedAdsServiceTest, WithTheNoAdsPackInterstitialsAreRefusedAtOnceWhileRewardsStillPlay) {
  RunUntilLoaded();
  RunUntilReal(95.0);
  adsEnabled = false;
  std::vector<bool> told;
  EXPECT_FALSE(ads->ShowInter("ZK", [&](bool shown) { told.push_back(shown); }));
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_TRUE(funnel.empty());
  EXPECT_FALSE(ads->ShowBanner());
  EXPECT_TRUE(ads->ShowReward("ZK_double_coins", nullptr));
  EXPECT_TRUE(eng::AdNetwork::PanelOpen());
}

TEST_F(MediatedAdsServiceTest, FailedLoadsAreRetriedAfterTwoFourAndEightGameSecondsAndASuccessStartsOver) {
  std::vector<double> failures;
  subscriptions.push_back(eng::AdNetwork::Rewarded().OnAdLoadFailed.Subscribe(
      [&](const std::string&, const eng::AdErrorInfo&) { failures.push_back(eng::Time::RealNow()); }));
  eng::AdNetwork::Control().loadSeconds = 0.0;
  eng::AdNetwork::Control().loadFailureCode = 204;
  ASSERT_TRUE(eng::Engine::StepUntil([&] { return failures.size() == 1; }, 60 * 30));

  // A paused game does not count towards the retry.
  eng::Time::SetScale(0.f);
  RunFor(10.0);
  EXPECT_EQ(failures.size(), 1u);
  eng::Time::SetScale(1.f);
  ASSERT_TRUE(eng::Engine::StepUntil([&] { return failures.size() == 4; }, 60 * 60));
  const double paused = 10.0;
  EXPECT_NEAR(failures[1] - failures[0] - paused, 2.0, 0.1);
  EXPECT_NEAR(failures[2] - failures[1], 4.0, 0.1);
  EXPECT_NEAR(failures[3] - failures[2], 8.0, 0.1);

  eng::AdNetwork::Control().loadFailureCode = 0;
  ASSERT_TRUE(eng::Engine::StepUntil([&] { return ads->IsRewardReady(); }, 60 * 20));
  // A failed show asks for a new ad at once; that load fails, and is retried after 2 s again.
  eng::AdNetwork::Control().loadFailureCode = 204;
  eng::AdNetwork::Control().displayFailureCode = 3001;
  ads->ShowReward("ZK_rewind", nullptr);
  ASSERT_TRUE(eng::Engine::StepUntil([&] { return failures.size() == 6; }, 60 * 10));
  EXPECT_NEAR(failures[5] - failures[4], 2.0, 0.1);
}

TEST_F(MediatedAdsServiceTest, TheRewardIsToldOnceAndOnlyForAnAdWatchedOut) {
  struct Case {
    const char* name;
    double watchSeconds;
    std::vector<bool> told;
  };
  const double countdown = eng::AdNetwork::Control().rewardCountdown;
  for (const Case& c :
       {Case{"closed early", countdown - 1.0, {}}, Case{"watched out", countdown + 0.5, {true}}}) {
    RunUntilLoaded();
    std::vector<bool> told;
    ASSERT_TRUE(ads->ShowReward("ZK_get_coins", [&](bool earned) { told.push_back(earned); })) << c.name;
    RunFor(c.watchSeconds);
    eng::AdNetwork::Close();
    RunFor(0.1);
    // The network reports the same ad again (a reward and a failure after it): nothing more is told.
    const eng::AdInfo info{"LocalAds", "local", "x", "local_rewarded", "ZK_get_coins"};
    eng::AdNetwork::Rewarded().OnAdReceivedReward.Invoke("x", info);
    eng::AdNetwork::Rewarded().OnAdDisplayFailed.Invoke("x", eng::AdErrorInfo{}, info);
    EXPECT_EQ(told, c.told) << c.name;
    EXPECT_FALSE(eng::AdNetwork::PanelOpen()) << c.name << ": nothing is left on screen";
    ASSERT_TRUE(eng::Engine::StepUntil([&] { return ads->IsRewardReady(); }, 60 * 5))
        << c.name << ": a new rewarded ad is loaded after the close";
  }
}

TEST_F(MediatedAdsServiceTest, ARewardThatCannotBeShownTellsTheCallerAndTheStillLoadingNotice) {
  struct Case {
    const char* name;
    bool loaded;
    int displayFailureCode;
    bool started;
    const char* available;
    const char* watch;
  };
  for (const Case& c :
       {Case{"before the SDK is up", false, 0, false, "reward:ZK_rewind:not_initialized", nullptr},
        Case{"display fails", true, 3001, true, "reward:ZK_rewind:success", "reward:ZK_rewind:failed"}}) {
    funnel.clear();
    custom.clear();
    if (c.loaded)
      RunUntilLoaded();
    eng::AdNetwork::Control().displayFailureCode = c.displayFailureCode;
    int stillLoading = 0;
    ads->AdsStillLoading = [&] { ++stillLoading; };
    std::vector<bool> told;
    EXPECT_EQ(ads->ShowReward("ZK_rewind", [&](bool earned) { told.push_back(earned); }), c.started)
        << c.name;
    RunFor(0.1);
    EXPECT_EQ(told, std::vector<bool>{false}) << c.name;
    EXPECT_EQ(stillLoading, c.started ? 0 : 1) << c.name;
    EXPECT_EQ(FunnelResults("video_ads_available"), std::vector<std::string>{c.available}) << c.name;
    EXPECT_EQ(FunnelResults("video_ads_watch"),
              c.watch ? std::vector<std::string>{c.watch} : std::vector<std::string>{})
        << c.name;
    if (c.watch) {
      ASSERT_EQ(CustomCount("OnRewardedAdFailedToDisplayEvent"), 1);
      for (const auto& [name, parameters] : custom)
        if (name == "OnRewardedAdFailedToDisplayEvent") {
          ASSERT_EQ(parameters.size(), 9u);
          EXPECT_EQ(parameters[6].first, "MediatedNetworkErrorCode");
          EXPECT_EQ(std::get<int64_t>(parameters[6].second), 3001);
        }
    }
    eng::AdNetwork::Control().displayFailureCode = 0;
  }
}

TEST_F(MediatedAdsServiceTest, ACallerWhoseCallbackThrowsIsLoggedAndTheServiceGoesOn) {
  eng::LogCapture log;
  RunUntilLoaded();
  EXPECT_TRUE(ads->ShowReward("ZK_rewind", [](bool) { throw std::runtime_error("wallet offline"); }));
  RunFor(eng::AdNetwork::Control().rewardCountdown + 0.5);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "wallet offline"), 1);
  EXPECT_EQ(FunnelResults("video_ads_watch"), std::vector<std::string>{"reward:ZK_rewind:watched"});
}

TEST(EmptyAdsServiceTest, GrantsEveryRequestAtOnce) {
  ZK_EmptyAdsService ads;
  std::vector<bool> told;
  EXPECT_TRUE(ads.ShowReward("ZK_rewind", [&](bool earned) { told.push_back(earned); }));
  EXPECT_TRUE(ads.ShowInter("ZK", [&](bool shown) { told.push_back(shown); }));
  EXPECT_TRUE(ads.ShowInter("ZK", nullptr));
  EXPECT_EQ(told, (std::vector<bool>{true, true}));
  EXPECT_TRUE(ads.IsCanShowReward());
}

} // namespace

namespace {

class GameMasterAdsTest : public GameTest {};

TEST_F(GameMasterAdsTest, TheGameMasterMakesTheAdsObjectAndStopsHandingItOutOnceItIsGone) {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  ASSERT_NE(master, nullptr);
  eng::GameObject* object = eng::Engine::Find("Ads");
  ASSERT_NE(object, nullptr);
  ASSERT_NE(master->AdsService(), nullptr);
  EXPECT_EQ(master->AdsService(),
            static_cast<ZK_IAdsService*>(object->GetComponent<ZK_MediatedAdsService>()));
  eng::Engine::Destroy(object);
  RunFor(0.05);
  EXPECT_EQ(master->AdsService(), nullptr);
}

} // namespace
