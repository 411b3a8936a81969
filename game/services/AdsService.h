#pragma once

#include <functional>
#include <string>

// Rewarded and interstitial ads as the game asks for them. The game master creates the service at
// start-up on the kept-alive object "Ads" and hands it out (ZK_GameMaster::Instance()->AdsService()).
// Each request names its placement (`from`) and hears the outcome once through onEnd: true when a
// rewarded ad earned its reward or an interstitial ran its course.
class ZK_IAdsService {
public:
  virtual ~ZK_IAdsService() = default;

  // Called when a rewarded ad is asked for and none can be shown yet.
  std::function<void()> AdsStillLoading;

  virtual void Init() = 0;
  // True when the ad was started; onEnd comes later (or at once where nothing is shown).
  virtual bool ShowReward(const std::string& from, std::function<void(bool)> onEnd) = 0;
  virtual bool ShowInter(const std::string& from, std::function<void(bool)> onEnd) = 0;
  virtual bool IsCanShowReward() const = 0;
  virtual bool ShowBanner() = 0;
  // No interstitial for a cool-down from now (spending skipers buys that).
  virtual void ResetCoolDown() = 0;
  // The player's answer on the agreement, passed on to the ad network.
  virtual void SetUserConsent(bool) {}
};
