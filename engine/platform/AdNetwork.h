#pragma once

#include "engine/core/Event.h"

#include <string>

namespace eng {

class Fields;
class GameObject;

// What the network says about the ad behind an event.
struct AdInfo {
  std::string NetworkName;
  std::string DspName;
  std::string AdUnitIdentifier;
  std::string NetworkPlacement;
  std::string Placement;
};

// Why a load or a display did not happen.
struct AdErrorInfo {
  std::string AdLoadFailureInfo;
  int MediatedNetworkErrorCode = 0;
  std::string MediatedNetworkErrorMessage;
  std::string Message;
};

enum class AdFormat { Interstitial, Rewarded };

// The ad network of this platform: there is no mediation SDK on the desktop, so this is a local one
// that behaves like it. One ad unit of each format holds at most one loaded ad; a load completes
// after a set time (or fails with a set code), a shown ad is a full-screen panel with a countdown
// and a close control, and every step is reported through the events below, on the main thread,
// at the input stage of a frame. Everything runs on the real-time clock, so a headless host that
// steps exact frames sees the same ads at the same frames.
class AdNetwork {
public:
  // How the network behaves; read from the ad configuration and changed by tests.
  struct Settings {
    double initSeconds = 0.5;      // from InitializeSdk to the initialized notification
    double loadSeconds = 2.0;      // from a load request to its result
    double interCountdown = 5.0;   // seconds an interstitial counts down before it says "done"
    double rewardCountdown = 15.0; // seconds a rewarded ad must run to earn its reward
    int loadFailureCode = 0;       // not 0: every load fails with this code
    int displayFailureCode = 0;    // not 0: every show fails with this code
    bool internetReachable = true; // what the device reports about its connection
    std::string networkName = "LocalAds";

    void Reflect(Fields& fields);
  };
  // The settings in force; a test changes them directly. Reset with the run-wide state.
  static Settings& Control();

  // The SDK's own calls.
  static void SetSdkKey(const std::string& key);
  static const std::string& SdkKey();
  static void SetIsAgeRestrictedUser(bool restricted);
  static void SetVerboseLogging(bool verbose);
  static void SetHasUserConsent(bool consent);
  static bool HasUserConsent();
  static void ShowMediationDebugger();
  // Starts the initialization; OnSdkInitialized comes after initSeconds.
  static void InitializeSdk();
  static bool IsInitialized();
  static bool IsInternetReachable() { return Control().internetReachable; }

  // Loading and showing, per ad unit.
  static void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
  static void LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
  static bool IsInterstitialReady(const std::string& unit) { return IsReady(AdFormat::Interstitial, unit); }
  static bool IsRewardedAdReady(const std::string& unit) { return IsReady(AdFormat::Rewarded, unit); }
  static void ShowInterstitial(const std::string& unit, const std::string& placement = {}) {
    Show(AdFormat::Interstitial, unit, placement);
  }
  static void ShowRewardedAd(const std::string& unit, const std::string& placement = {}) {
    Show(AdFormat::Rewarded, unit, placement);
  }

  // The SDK's notifications for one format. Each carries the ad unit first.
  struct Callbacks {
    Event<const std::string&, const AdInfo&> OnAdLoaded;
    Event<const std::string&, const AdErrorInfo&> OnAdLoadFailed;
    Event<const std::string&, const AdInfo&> OnAdDisplayed;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailed;
    Event<const std::string&, const AdInfo&> OnAdClicked;
    Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
    Event<const std::string&, const AdInfo&> OnAdHidden;
    Event<const std::string&, const AdInfo&> OnAdReceivedReward; // rewarded ads only
  };
  static Callbacks& Interstitial();
  static Callbacks& Rewarded();
  static Event<>& OnSdkInitialized();

  // The panel on screen, for the player, the built-in player and tests.
  static bool PanelOpen();
  static AdFormat PanelFormat();
  // Real seconds until the countdown runs out; 0 once it has (or with no panel).
  static double CountdownLeft();
  // The panel's close control; null with no panel.
  static GameObject* CloseControl();
  // Closes the panel, as its close control does.
  static void Close();
  // How many panels were opened since the run-wide reset.
  static int PanelsShown();

  // The interface's names, so the player (and a test) can find what it taps.
  static constexpr const char* PanelName = "AdPanel";
  static constexpr const char* CloseName = "AdClose";

  // Moves pending loads, the initialization and the countdown on; runs at FrameStage::Input.
  static void Tick();

private:
  static void Load(AdFormat format, const std::string& unit);
  static bool IsReady(AdFormat format, const std::string& unit);
  static void Show(AdFormat format, const std::string& unit, const std::string& placement);
};

// The attribution service's stand-in: it only records that it was started, and how.
class AdAttribution {
public:
  static void SetIsDebug(bool debug);
  static void InitSdk(const std::string& devKey, const std::string& appId);
  static void StartSdk();
  static bool IsStarted();
  static bool IsDebug();
};

} // namespace eng
