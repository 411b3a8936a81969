#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdNetwork.h"
#include "game/services/AdsService.h"
#include "game/services/EventParameters.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The game's ads: one rewarded and one interstitial ad kept loaded from the ad network, failed
// loads retried with growing delays, interstitials spaced by a cool-down, and every step reported
// to analytics. Lives on the kept-alive object "Ads" that the game master makes at start-up
// (template Config/Ads, which holds the keys and ad units).
class ZK_MediatedAdsService : public eng::Component, public ZK_IAdsService {
  ENG_TYPE(ZK_MediatedAdsService)
public:
  // A custom event's parameters, in order.
  using CustomParameters = std::vector<std::pair<std::string, EventValue>>;

  // What the service needs from the layers above it; the game master fills it in at creation.
  struct Environment {
    std::function<bool()> adsEnabled = [] { return true; }; // false once the no-ads pack is taken
    std::function<bool()> isDebug = [] { return false; };
    // The game-event path (ZK_GameMaster::SendEvent).
    std::function<void(const std::string&, const EventParameters&)> sendEvent;
    // The custom-event path; empty: the analytics service.
    std::function<void(const std::string&, const CustomParameters&)> customEvent;
  };
  Environment environment;

  // Raised as the service goes, so whoever handed it out stops doing so.
  eng::Event<> Destroyed;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ZK_IAdsService.
  void Init() override;
  bool ShowReward(const std::string& from, std::function<void(bool)> onEnd) override;
  bool ShowInter(const std::string& from, std::function<void(bool)> onEnd) override;
  bool IsCanShowReward() const override { return IsInitializedSDK && IsRewardReady(); }
  bool ShowBanner() override;
  void ResetCoolDown() override;
  void SetUserConsent(bool consent) override;

  // The network holds an ad of that kind for its unit.
  bool IsRewardReady() const;
  bool IsInterReady() const;

  // How many ads of either kind were asked for since creation (shown or not).
  int AdsAsked() const { return _adsAsked; }
  // Real time before which no interstitial is shown.
  double InterCoolDownTimer() const { return _interCoolDownTimer; }

  bool IsInitialized = false;
  bool IsInitializedSDK = false;
  bool IsLoadReady = false;

private:
  void OnSdkInitialized();
  void LoadAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  eng::Routine StartAttribution();
  eng::Routine RetryLoad(eng::AdFormat format, double seconds);
  void OnLoadFailed(eng::AdFormat format);

  void Custom(const std::string& name, const CustomParameters& parameters = {});
  void Funnel(const std::string& event, const char* type, const std::string& placement, const char* result);
  static CustomParameters InfoParameters(const eng::AdInfo& info);
  static CustomParameters ErrorParameters(const eng::AdInfo& info, const eng::AdErrorInfo& error);
  // Hands an outcome to the caller once; a second report of the same ad finds nothing to call.
  void End(std::function<void(bool)>& onEnd, bool result, bool missingIsError, const char* what);

  // Configuration (the template).
  float _interCoolDown = 90.f;       // real seconds from an ad shown to the next interstitial
  std::string _sdkKey;               // the network's key
  std::string _devKey;               // the attribution developer key
  std::string _rewardId;             // rewarded ad unit
  std::string _interId;              // interstitial ad unit
  std::string _bannerId;             // not used: no banner is shown
  double _loadAdsDelay = 5.0;        // seconds before the first loads; then the real time they start
  eng::AdNetwork::Settings _network; // how the local network behaves

  double _interCoolDownTimer = 0.0; // real time
  std::function<void(bool)> _onRewardEnd;
  std::function<void(bool)> _onInterEnd;
  std::string _from;
  bool _isAdsLoaded = false;
  bool _isLoadAdsDelay = false;
  std::optional<eng::AdInfo> _rewardLoaded;
  std::optional<eng::AdInfo> _interLoaded;
  int _rewardRetryAttempt = 0;
  int _interRetryAttempt = 0;
  int _adsAsked = 0;
};
