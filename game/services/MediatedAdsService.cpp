/*
 * Requests, shows and reloads rewarded and interstitial ads through the ad network, and turns its
 * events into answers for the caller and analytics. Waking leads to Init; the SDK's reply then
 * subscribes the ad handlers and lets Update make the first load after a delay. From there the
 * handlers keep ads coming: a hidden ad or a failed display asks for the next one, and a failed
 * load schedules a retry. A show request parks the caller's callback in a member for its ad type,
 * and End takes it out when the outcome is known. Both types share _from, the placement reported
 * by later clicks and results.
 */
#include "game/services/MediatedAdsService.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/services/AnalyticsService.h"

#include <algorithm>
#include <cmath>
#include <exception>

ENG_REGISTER_COMPONENT(ZK_MediatedAdsService);

namespace {

constexpr const char* Reward = "reward";
constexpr const char* Inter = "interstitial";

} // namespace

void ZK_MediatedAdsService::Reflect(eng::Fields& fields) {
  fields.Field("_interCoolDown", _interCoolDown);
  fields.Field("_sdkKey", _sdkKey);
  fields.Field("_devKey", _devKey);
  fields.Field("_rewardId", _rewardId);
  fields.Field("_interId", _interId);
  fields.Field("_bannerId", _bannerId);
  fields.Field("_loadAdsDelay", _loadAdsDelay);
  fields.Field("_network", _network);
}

void ZK_MediatedAdsService::Awake() {
  eng::Engine::KeepAlive(&Owner());
  // No interstitial in the first moments of a session: the player came to play.
  _interCoolDownTimer = eng::Time::RealNow() + _interCoolDown;
  // Has to come before Init, which starts talking to the network straight away.
  eng::AdNetwork::Control() = _network;
  Init();
}

void ZK_MediatedAdsService::OnDestroy() { Destroyed.Invoke(); }

void ZK_MediatedAdsService::Init() {
  // Awake already calls Init, and the interface lets others call it too. A second pass would
  // subscribe the SDK handler again, so that one reply would set everything up twice.
  if (IsInitialized)
    return;
  IsInitialized = true;
  // Subscribed before InitializeSdk is called, so a reply given during that call is not missed.
  eng::AdNetwork::OnSdkInitialized().Subscribe(this, [this] { OnSdkInitialized(); });
  eng::AdNetwork::SetSdkKey(_sdkKey);
  eng::AdNetwork::SetIsAgeRestrictedUser(false);
  eng::AdNetwork::SetVerboseLogging(false);
  eng::AdNetwork::InitializeSdk();
}

void ZK_MediatedAdsService::OnSdkInitialized() {
  IsInitializedSDK = true;
  if (environment.isDebug()) {
    eng::AdNetwork::ShowMediationDebugger();
    eng::AdNetwork::SetVerboseLogging(true);
  }
  // The handlers go in before IsLoadReady opens Update's gate, so the first load cannot finish or
  // fail unheard.
  InitializeInterstitialAds();
  InitializeRewardedAds();
  eng::AdNetwork::SetHasUserConsent(true);
  IsLoadReady = true;
  StartRoutine(StartAttribution());
}

eng::Routine ZK_MediatedAdsService::StartAttribution() {
  eng::AdAttribution::SetIsDebug(environment.isDebug());
  eng::Log::Info("attribution: starting");
  // The routine is suspended here, so OnSdkInitialized does not wait out the half second.
  co_await eng::Wait::Seconds(0.5);
  eng::AdAttribution::InitSdk(_devKey, "");
  eng::AdAttribution::StartSdk();
  // A key is the publisher's secret: the log shows only enough of it to tell two apart.
  eng::Log::Info("attribution: started with developer key {}...", _devKey.substr(0, 4));
}

void ZK_MediatedAdsService::Update() {
  // Update matters only up to the first load. Once LoadAds has run it returns here each frame, and
  // later loads come from the event handlers and retries.
  if (_isAdsLoaded || !IsInitializedSDK || !IsLoadReady)
    return;
  // The delay does not start while offline. If the connection drops after it has started, the
  // deadline stands, and loading begins on the first online frame at or past it.
  if (!eng::AdNetwork::IsInternetReachable()) {
    eng::Log::Info("NotReach");
    return;
  }
  const double now = eng::Time::RealNow();
  if (!_isLoadAdsDelay) {
    // The field changes meaning here, from a length in seconds to a point in real time: a delay of
    // 3 seen at 10 becomes 13. The flag makes this happen once; repeating it would keep pushing
    // the deadline away.
    _loadAdsDelay = now + _loadAdsDelay;
    _isLoadAdsDelay = true;
  } else if (now >= _loadAdsDelay) {
    eng::Log::Info("Try LoadAds");
    LoadAds();
  }
}

void ZK_MediatedAdsService::LoadAds() {
  if (_isAdsLoaded)
    return;
  // Means that the loads were requested, not that an ad has arrived. Readiness is asked of the
  // network in IsRewardReady and IsInterReady.
  _isAdsLoaded = true;
  eng::Log::Info("LoadAds");
  eng::AdNetwork::LoadInterstitial(_interId);
  eng::AdNetwork::LoadRewardedAd(_rewardId);
}

bool ZK_MediatedAdsService::IsRewardReady() const { return eng::AdNetwork::IsRewardedAdReady(_rewardId); }
bool ZK_MediatedAdsService::IsInterReady() const { return eng::AdNetwork::IsInterstitialReady(_interId); }

// ---- loading ----

void ZK_MediatedAdsService::OnLoadFailed(eng::AdFormat format) {
  // Each ad type has its own counter, so failing interstitials do not slow down the retries of
  // rewarded ads.
  int& attempt = format == eng::AdFormat::Rewarded ? _rewardRetryAttempt : _interRetryAttempt;
  // Counted before the wait is computed: the first failure waits 2 seconds, the third 8, and the
  // sixth and later ones 64, because the exponent stops at 6.
  ++attempt;
  // Game time, so a paused game (time scale 0) does not hammer the network.
  StartRoutine(RetryLoad(format, std::pow(2.0, std::min(6, attempt))));
}

// Both arguments are taken by value, so the routine keeps its own copies across the wait. If the
// new load fails too, OnLoadFailed starts another routine with a longer wait, up to the cap.
eng::Routine ZK_MediatedAdsService::RetryLoad(eng::AdFormat format, double seconds) {
  co_await eng::Wait::Seconds(seconds);
  if (format == eng::AdFormat::Rewarded)
    eng::AdNetwork::LoadRewardedAd(_rewardId);
  else
    eng::AdNetwork::LoadInterstitial(_interId);
}

void ZK_MediatedAdsService::InitializeInterstitialAds() {
  auto& ads = eng::AdNetwork::Interstitial();
  ads.OnAdLoaded.Subscribe(this, [this](const std::string&, const eng::AdInfo& info) {
    // Kept to describe the ad in ShowInter's success event. It is not cleared when the ad is
    // shown, so it says nothing about whether an ad is ready now.
    _interLoaded = info;
    Custom("OnInterstitialLoadedEvent", InfoParameters(info));
    // A successful load ends the run of failures, so the next failure starts again at 2 seconds.
    _interRetryAttempt = 0;
  });
  ads.OnAdLoadFailed.Subscribe(this, [this](const std::string&, const eng::AdErrorInfo&) {
    OnLoadFailed(eng::AdFormat::Interstitial);
  });
  ads.OnAdDisplayed.Subscribe(this, [this](const std::string&, const eng::AdInfo& info) {
    Custom("OnInterstitialDisplayedEvent", InfoParameters(info));
    // An interstitial counts as done once it is on screen. The caller therefore hears true while
    // the ad is still open, not when it is closed.
    End(_onInterEnd, true, false, "interstitial displayed");
    Custom("OnInterstitialDisplayedEvent_finish");
    Funnel("video_ads_watch", Inter, _from, "watched");
  });
  ads.OnAdClicked.Subscribe(this, [this](const std::string&, const eng::AdInfo& info) {
    Custom("OnInterstitialClickedEvent", InfoParameters(info));
    Funnel("video_ads_watch", Inter, _from, "clicked");
  });
  ads.OnAdHidden.Subscribe(
      this, [this](const std::string&, const eng::AdInfo&) { eng::AdNetwork::LoadInterstitial(_interId); });
  ads.OnAdDisplayFailed.Subscribe(
      this, [this](const std::string&, const eng::AdErrorInfo& error, const eng::AdInfo& info) {
        Custom("OnInterstitialAdFailedToDisplayEvent", ErrorParameters(info, error));
        // If the display event already took the callback out, this finds nothing to call and
        // passes quietly.
        End(_onInterEnd, false, false, "interstitial display failed");
        Custom("OnInterstitialAdFailedToDisplayEvent_finish");
        Funnel("video_ads_watch", Inter, _from, "failed");
        eng::AdNetwork::LoadInterstitial(_interId);
      });
}

void ZK_MediatedAdsService::InitializeRewardedAds() {
  auto& ads = eng::AdNetwork::Rewarded();
  ads.OnAdLoaded.Subscribe(this, [this](const std::string&, const eng::AdInfo& info) {
    _rewardLoaded = info;
    Custom("OnRewardedAdLoadedEvent", InfoParameters(info));
    _rewardRetryAttempt = 0;
  });
  ads.OnAdLoadFailed.Subscribe(
      this, [this](const std::string&, const eng::AdErrorInfo&) { OnLoadFailed(eng::AdFormat::Rewarded); });
  // Unlike an interstitial, a rewarded ad settles nothing by appearing; the caller hears true only
  // from the reward event below.
  ads.OnAdDisplayed.Subscribe(this, [this](const std::string&, const eng::AdInfo& info) {
    Custom("OnRewardedAdDisplayedEvent", InfoParameters(info));
  });
  ads.OnAdClicked.Subscribe(this, [this](const std::string&, const eng::AdInfo& info) {
    Custom("OnRewardedAdClickedEvent", InfoParameters(info));
    Funnel("video_ads_watch", Reward, _from, "clicked");
    Custom("OnRewardedAdClickedEvent_finish");
  });
  ads.OnAdRevenuePaid.Subscribe(this, [](const std::string&, const eng::AdInfo&) {});
  // Closed, with or without the reward: the outcome was told already, or never is (closed early).
  // The callback goes with the ad, so a late report of a closed ad cannot pay it out after all.
  ads.OnAdHidden.Subscribe(this, [this](const std::string&, const eng::AdInfo&) {
    _onRewardEnd = nullptr;
    eng::AdNetwork::LoadRewardedAd(_rewardId);
  });
  ads.OnAdDisplayFailed.Subscribe(
      this, [this](const std::string&, const eng::AdErrorInfo& error, const eng::AdInfo& info) {
        Custom("OnRewardedAdFailedToDisplayEvent", ErrorParameters(info, error));
        // A missing callback is logged as an error in this case alone; the other outcomes accept
        // one silently.
        End(_onRewardEnd, false, true, "rewarded display failed");
        Custom("OnRewardedAdFailedToDisplayEvent_finish");
        Funnel("video_ads_watch", Reward, _from, "failed");
        eng::AdNetwork::LoadRewardedAd(_rewardId);
      });
  ads.OnAdReceivedReward.Subscribe(this, [this](const std::string&, const eng::AdInfo& info) {
    Custom("OnRewardedAdReceivedRewardEvent", InfoParameters(info));
    // Takes the callback out of the member, so a repeated reward report cannot pay again.
    End(_onRewardEnd, true, false, "reward received");
    Funnel("video_ads_watch", Reward, _from, "watched");
    Custom("OnRewardedAdReceivedRewardEvent_finish");
  });
}

// ---- showing ----

bool ZK_MediatedAdsService::ShowReward(const std::string& from, std::function<void(bool)> onEnd) {
  ++_adsAsked;
  Custom("TryShowReward", {{"from", from}});
  // The SDK test comes first, so the network is not asked about an ad before it is initialised. A
  // null result means the ad can be shown; otherwise the text is the reason sent to the funnel.
  const char* refused = !IsInitializedSDK ? "not_initialized" : !IsRewardReady() ? "not_available" : nullptr;
  if (refused) {
    Funnel("video_ads_available", Reward, from, refused);
    // The listener hears that ads are still loading before the caller gets its false, and it is
    // told for both reasons of refusal.
    if (AdsStillLoading)
      AdsStillLoading();
    if (onEnd)
      End(onEnd, false, false, "reward refused");
    return false;
  }
  if (_rewardLoaded)
    Custom("TryShowReward_success", InfoParameters(*_rewardLoaded));
  Funnel("video_ads_available", Reward, from, "success");
  _from = from;
  // A rewarded ad also holds back interstitials: with a cool-down of 60, one shown at 100 blocks
  // them until 160.
  _interCoolDownTimer = eng::Time::RealNow() + _interCoolDown;
  eng::AdNetwork::ShowRewardedAd(_rewardId, from);
  Funnel("video_ads_started", Reward, from, "start");
  _onRewardEnd = std::move(onEnd);
  Custom("TryShowReward_finish");
  return true;
}

bool ZK_MediatedAdsService::ShowInter(const std::string& from, std::function<void(bool)> onEnd) {
  ++_adsAsked;
  Custom("TryShowInter", {{"from", from}});
  // Answers through this request's own onEnd rather than _onInterEnd, so refusing a second request
  // leaves the callback of an ad already on screen in place. It returns false so that each check
  // can end with it.
  auto refuse = [&] {
    if (onEnd)
      End(onEnd, false, false, "interstitial refused");
    return false;
  };
  if (!environment.adsEnabled())
    return refuse();
  if (!IsInitializedSDK) {
    Funnel("video_ads_available", Inter, from, "not_initialized");
    return refuse();
  }
  // Refused without a funnel event, as with disabled ads above: the funnel records whether an ad
  // could be had, not that the game held it back.
  if (eng::Time::RealNow() < _interCoolDownTimer)
    return refuse();
  if (!IsInterReady()) {
    Funnel("video_ads_available", Inter, from, "not_available");
    return refuse();
  }
  if (_interLoaded)
    Custom("TryShowInter_success", InfoParameters(*_interLoaded));
  Funnel("video_ads_available", Inter, from, "success");
  _from = from;
  // Stored before the ad is shown, so an outcome reported during ShowInterstitial finds its
  // callback.
  _onInterEnd = std::move(onEnd);
  // The cool-down runs from the moment of showing, so the time the ad spends on screen counts
  // towards it.
  _interCoolDownTimer = eng::Time::RealNow() + _interCoolDown;
  eng::AdNetwork::ShowInterstitial(_interId, from);
  Funnel("video_ads_started", Inter, from, "start");
  Custom("TryShowInter_finish");
  return true;
}

bool ZK_MediatedAdsService::ShowBanner() { return environment.adsEnabled() && IsInitializedSDK; }

void ZK_MediatedAdsService::ResetCoolDown() { _interCoolDownTimer = eng::Time::RealNow() + _interCoolDown; }

void ZK_MediatedAdsService::SetUserConsent(bool consent) { eng::AdNetwork::SetHasUserConsent(consent); }

// Takes the callback by reference so that it can empty the caller's variable, whether a member or
// a request's own parameter. Since that happens before the call, the callback may ask for another
// ad, and the new callback stored in the member is not wiped afterwards.
void ZK_MediatedAdsService::End(std::function<void(bool)>& onEnd, bool result, bool missingIsError,
                                const char* what) {
  // Taken out before the call: a network that reports one ad twice must not pay out twice.
  std::function<void(bool)> call = std::exchange(onEnd, nullptr);
  if (!call) {
    if (missingIsError)
      eng::Log::Error("ads: {}: no callback to tell", what);
    return;
  }
  // A callback that throws a standard exception is logged and goes no further, so the handler
  // still sends its remaining events and loads the next ad.
  try {
    call(result);
  } catch (const std::exception& error) {
    eng::Log::Error("ads: {}: {}", what, error.what());
  }
}

// ---- analytics ----

ZK_MediatedAdsService::CustomParameters ZK_MediatedAdsService::InfoParameters(const eng::AdInfo& info) {
  return {{"NetworkName", info.NetworkName},
          {"DspName", info.DspName},
          {"AdUnitIdentifier", info.AdUnitIdentifier},
          {"NetworkPlacement", info.NetworkPlacement},
          {"Placement", info.Placement}};
}

ZK_MediatedAdsService::CustomParameters
ZK_MediatedAdsService::ErrorParameters(const eng::AdInfo& info, const eng::AdErrorInfo& error) {
  // The ad's description comes first and the error details follow, so failure events carry the
  // same leading parameters as the others.
  CustomParameters parameters = InfoParameters(info);
  parameters.emplace_back("AdLoadFailureInfo", error.AdLoadFailureInfo);
  parameters.emplace_back("MediatedNetworkErrorCode", static_cast<int64_t>(error.MediatedNetworkErrorCode));
  parameters.emplace_back("MediatedNetworkErrorMessage", error.MediatedNetworkErrorMessage);
  parameters.emplace_back("Message", error.Message);
  return parameters;
}

void ZK_MediatedAdsService::Custom(const std::string& name, const CustomParameters& parameters) {
  try {
    // When the environment supplies its own receiver, it replaces the analytics service: the event
    // goes there unconverted and nowhere else.
    if (environment.customEvent) {
      environment.customEvent(name, parameters);
      return;
    }
    AnalyticsService* analytics = AnalyticsService::Instance();
    // Without an analytics service the event is dropped without a log entry, and the ad carries
    // on.
    if (!analytics)
      return;
    std::vector<AnalyticsService::Parameter> converted;
    // Text and 64-bit integers are carried over, the two kinds a custom event accepts.
    for (const auto& [key, value] : parameters)
      if (const auto* text = std::get_if<std::string>(&value))
        converted.emplace_back(key, *text);
      else if (const auto* whole = std::get_if<int64_t>(&value))
        converted.emplace_back(key, *whole);
    analytics->CustomEvent(name, converted);
  } catch (const std::exception& error) {
    eng::Log::Error("ads: event {} not sent: {}", name, error.what());
  }
}

// Reports one step of an ad's path. A rewarded ad seen to the end gives video_ads_available
// "success", video_ads_started "start" and video_ads_watch "watched". The connection value is read
// when each step is sent, so it can differ between steps of one ad.
void ZK_MediatedAdsService::Funnel(const std::string& event, const char* type, const std::string& placement,
                                   const char* result) {
  try {
    if (environment.sendEvent)
      environment.sendEvent(event, {{"ad_type", std::string(type)},
                                    {"placement", placement},
                                    {"result", std::string(result)},
                                    {"connection", eng::AdNetwork::IsInternetReachable()}});
  } catch (...) {
    // Analytics never stands in the way of an ad.
  }
}
