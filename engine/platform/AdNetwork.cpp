/*
 * Plays the part of an ad SDK inside the process: initialization and loads only record real-time
 * deadlines, and Tick, run at the input stage, turns what has come due into events. An ad goes
 * through Load, which fills a slot for its format and unit, then Show, which uses the slot up and
 * opens the panel, then Close. Show and Close queue their notifications for a later Tick. One
 * State holds slots, panel and queue; the listeners live outside it.
 */
#include "engine/platform/AdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunWide.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/OverlayPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Error codes of the network, as the mediation reports its own.
constexpr int NotReadyCode = -24;
constexpr int AlreadyShowingCode = -23;

// At most one flag is set: Load ignores a slot with either, and Tick clears loading before it sets
// loaded. After a failed load both are false, so the unit can be requested again.
struct Slot {
  bool loading = false;
  bool loaded = false;
  double readyAt = 0.0; // real time of the load's result
};

struct Panel {
  Ref<GameObject> root;
  Ref<ui::Text> countdown;
  AdFormat format = AdFormat::Interstitial;
  AdInfo info;
  double endsAt = 0.0;
  bool rewarded = false; // the reward was handed out
  bool closing = false;
};

struct State {
  AdNetwork::Settings settings;
  std::string sdkKey;
  std::string attributionKey;
  bool consent = false;
  bool initializing = false;
  bool initialized = false;
  double initializedAt = 0.0;
  std::array<std::map<std::string, Slot>, 2> slots; // by AdFormat, then ad unit
  Panel panel;
  int panelsShown = 0;
  // Notifications wait here for the next tick, as the SDK hands them to the main thread later.
  std::vector<std::function<void()>> queued;
  bool attributionStarted = false;
  bool attributionDebug = false;
};

State& S() {
  static State state;
  return state;
}

// Assigning a fresh State drops slots, queued calls and settings together; references obtained
// from S() stay valid, since the object itself is kept.
[[maybe_unused]] const bool resetRegistered = RunWideState::OnReset([] { S() = State{}; });
[[maybe_unused]] const bool tickRegistered = Engine::AddSystem(FrameStage::Input, [] { AdNetwork::Tick(); });

AdNetwork::Callbacks& CallbacksFor(AdFormat format) {
  return format == AdFormat::Rewarded ? AdNetwork::Rewarded() : AdNetwork::Interstitial();
}

const char* FormatName(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

AdInfo InfoFor(AdFormat format, const std::string& unit, const std::string& placement) {
  return {S().settings.networkName, "local", unit, std::string("local_") + FormatName(format), placement};
}

AdErrorInfo ErrorFor(int code, const std::string& message) {
  return {message, code, "local network: " + message, message};
}

void Queue(std::function<void()> call) { S().queued.push_back(std::move(call)); }

// Rounds up, so 4.2 seconds left reads 5 and 0.1 reads 1; the wording changes only once nothing is
// left.
std::string CountdownWords(const Panel& panel, double left) {
  if (left > 0.0)
    return panel.format == AdFormat::Rewarded ? fmt::format("Reward in {}", static_cast<int>(std::ceil(left)))
                                              : fmt::format("{}", static_cast<int>(std::ceil(left)));
  return panel.format == AdFormat::Rewarded ? "Reward earned" : "Ad over";
}

void BuildPanel(Panel& panel) {
  GameObject* body = overlay::Open(AdNetwork::PanelName, overlay::SortingOrder);
  GameObject* root = &body->GetTransform().Parent()->Owner();
  overlay::Words(body, "AdTitle", panel.format == AdFormat::Rewarded ? "Rewarded ad" : "Advertisement", 72.f,
                 {0.f, 300.f});
  overlay::Words(body, "AdBrand", panel.info.NetworkName, 44.f, {0.f, 180.f});
  panel.countdown = overlay::Words(body, "AdCountdown", "", 96.f, {0.f, 0.f});
  ui::Button* close = overlay::Control(body, AdNetwork::CloseName, "X", {1.f, 1.f}, {120.f, 120.f},
                                       {-90.f, -90.f}, {0.25f, 0.25f, 0.3f, 1.f});
  close->OnClick().Add([] { AdNetwork::Close(); });
  ui::Button* visit = overlay::Control(body, "AdVisit", "Learn more", {0.5f, 0.f}, {480.f, 110.f},
                                       {0.f, 220.f}, {0.2f, 0.5f, 0.9f, 1.f});
  // Copied into the handler because Close empties the panel record, and a queued click may run
  // after that.
  const AdFormat format = panel.format;
  const AdInfo info = panel.info;
  visit->OnClick().Add([format, info] {
    Queue([format, info] { CallbacksFor(format).OnAdClicked.Invoke(info.AdUnitIdentifier, info); });
  });
  panel.root = root;
}

// Refreshes the countdown text and pays the reward. The rewarded flag is set before the event goes
// out, so one panel pays once however often this runs.
void UpdatePanel() {
  Panel& panel = S().panel;
  if (!panel.root)
    return;
  const double left = AdNetwork::CountdownLeft();
  if (panel.countdown)
    panel.countdown->SetText(CountdownWords(panel, left));
  if (panel.format == AdFormat::Rewarded && !panel.rewarded && left <= 0.0) {
    panel.rewarded = true;
    AdNetwork::Rewarded().OnAdReceivedReward.Invoke(panel.info.AdUnitIdentifier, panel.info);
  }
}

} // namespace

void AdNetwork::Settings::Reflect(Fields& fields) {
  fields.Field("initSeconds", initSeconds);
  fields.Field("loadSeconds", loadSeconds);
  fields.Field("interCountdown", interCountdown);
  fields.Field("rewardCountdown", rewardCountdown);
  fields.Field("loadFailureCode", loadFailureCode);
  fields.Field("displayFailureCode", displayFailureCode);
  fields.Field("internetReachable", internetReachable);
  fields.Field("networkName", networkName);
}

AdNetwork::Settings& AdNetwork::Control() { return S().settings; }

void AdNetwork::SetSdkKey(const std::string& key) { S().sdkKey = key; }
const std::string& AdNetwork::SdkKey() { return S().sdkKey; }
void AdNetwork::SetIsAgeRestrictedUser(bool) {}
void AdNetwork::SetVerboseLogging(bool) {}
void AdNetwork::SetHasUserConsent(bool consent) { S().consent = consent; }
bool AdNetwork::HasUserConsent() { return S().consent; }
void AdNetwork::ShowMediationDebugger() {
  Log::Info("ads: mediation debugger: {}", S().settings.networkName);
}

// A second call neither restarts the wait nor brings a second notification. Called at 10.0 with
// initSeconds 0.5, it completes at the first Tick at or after 10.5.
void AdNetwork::InitializeSdk() {
  State& s = S();
  if (s.initializing || s.initialized)
    return;
  s.initializing = true;
  s.initializedAt = Time::RealNow() + s.settings.initSeconds;
}

bool AdNetwork::IsInitialized() { return S().initialized; }

AdNetwork::Callbacks& AdNetwork::Interstitial() {
  static Callbacks callbacks;
  return callbacks;
}
AdNetwork::Callbacks& AdNetwork::Rewarded() {
  static Callbacks callbacks;
  return callbacks;
}
Event<>& AdNetwork::OnSdkInitialized() {
  static Event<> event;
  return event;
}

// The first request for a unit creates its slot. A repeat while loading or loaded changes nothing,
// so it cannot push the deadline back.
void AdNetwork::Load(AdFormat format, const std::string& unit) {
  Slot& slot = S().slots[static_cast<int>(format)][unit];
  if (slot.loading || slot.loaded)
    return;
  slot.loading = true;
  slot.readyAt = Time::RealNow() + S().settings.loadSeconds;
}

bool AdNetwork::IsReady(AdFormat format, const std::string& unit) {
  auto& slots = S().slots[static_cast<int>(format)];
  auto found = slots.find(unit);
  return found != slots.end() && found->second.loaded;
}

void AdNetwork::Show(AdFormat format, const std::string& unit, const std::string& placement) {
  State& s = S();
  const AdInfo info = InfoFor(format, unit, placement);
  // Captures copies, because the caller's strings may be gone when the queue runs at a later Tick.
  auto fail = [format, unit, info](int code, const std::string& message) {
    Queue([format, unit, info, error = ErrorFor(code, message)] {
      CallbacksFor(format).OnAdDisplayFailed.Invoke(unit, error, info);
    });
  };
  // Checked before the slot is touched, so a loaded ad survives a show refused because another is
  // on screen.
  if (s.panel.root)
    return fail(AlreadyShowingCode, "an ad is already showing");
  if (!IsReady(format, unit))
    return fail(NotReadyCode, "no ad loaded");
  // A shown ad is used up, whether it plays or not.
  s.slots[static_cast<int>(format)][unit].loaded = false;
  if (s.settings.displayFailureCode != 0)
    return fail(s.settings.displayFailureCode, "display failed");

  // Starts from an empty record so the rewarded and closing flags of an earlier ad cannot carry
  // over.
  s.panel = Panel{};
  s.panel.format = format;
  s.panel.info = info;
  s.panel.endsAt = Time::RealNow() +
                   (format == AdFormat::Rewarded ? s.settings.rewardCountdown : s.settings.interCountdown);
  BuildPanel(s.panel);
  UpdatePanel();
  ++s.panelsShown;
  // One queued call raises both, which keeps displayed ahead of revenue.
  Queue([format, unit, info] {
    CallbacksFor(format).OnAdDisplayed.Invoke(unit, info);
    CallbacksFor(format).OnAdRevenuePaid.Invoke(unit, info);
  });
}

// The record is emptied at once, while the hidden event waits for a Tick. Closing a rewarded ad
// early forfeits the reward, as only UpdatePanel pays it and it stops without a panel.
void AdNetwork::Close() {
  Panel& panel = S().panel;
  if (!panel.root || panel.closing)
    return;
  panel.closing = true;
  Engine::Destroy(panel.root.Get());
  const AdFormat format = panel.format;
  const AdInfo info = panel.info;
  S().panel = Panel{};
  Queue([format, info] { CallbacksFor(format).OnAdHidden.Invoke(info.AdUnitIdentifier, info); });
}

bool AdNetwork::PanelOpen() { return static_cast<bool>(S().panel.root); }
AdFormat AdNetwork::PanelFormat() { return S().panel.format; }

double AdNetwork::CountdownLeft() {
  const Panel& panel = S().panel;
  if (!panel.root)
    return 0.0;
  return std::max(0.0, panel.endsAt - Time::RealNow());
}

GameObject* AdNetwork::CloseControl() {
  const Panel& panel = S().panel;
  if (!panel.root)
    return nullptr;
  Transform* close = panel.root->GetTransform().Find(std::string("Backdrop/") + CloseName);
  return close ? &close->Owner() : nullptr;
}

int AdNetwork::PanelsShown() { return S().panelsShown; }

void AdNetwork::Tick() {
  State& s = S();
  // The panel may have gone with a reset of the world (tests) rather than a close.
  if (!s.panel.root && s.panel.countdown)
    s.panel = Panel{};
  // Swapped out before running, so a call queued by a listener waits for the next Tick and the
  // list being walked does not grow.
  std::vector<std::function<void()>> calls;
  calls.swap(s.queued);
  for (auto& call : calls)
    call();

  const double now = Time::RealNow();
  if (s.initializing && now >= s.initializedAt) {
    // Both flags change before the event, so a listener sees IsInitialized true and the event is
    // not raised again.
    s.initializing = false;
    s.initialized = true;
    OnSdkInitialized().Invoke();
  }
  for (int kind = 0; kind < 2; ++kind) {
    const auto format = static_cast<AdFormat>(kind);
    // Due units are gathered first, so slots a listener adds to this format do not join this pass.
    std::vector<std::string> done;
    for (auto& [unit, slot] : s.slots[kind])
      if (slot.loading && now >= slot.readyAt)
        done.push_back(unit);
    for (const std::string& unit : done) {
      Slot& slot = s.slots[kind][unit];
      // Cleared before the events, so a listener told of a failure can request the same unit again
      // straight away.
      slot.loading = false;
      if (s.settings.loadFailureCode != 0 || !s.settings.internetReachable) {
        // A configured code wins over the unreachable case: with loadFailureCode 7 and no
        // internet, listeners get 7; with 0 they get -1009.
        const int code = s.settings.loadFailureCode != 0 ? s.settings.loadFailureCode : -1009;
        CallbacksFor(format).OnAdLoadFailed.Invoke(unit, ErrorFor(code, "no fill"));
      } else {
        slot.loaded = true;
        CallbacksFor(format).OnAdLoaded.Invoke(unit, InfoFor(format, unit, {}));
      }
    }
  }
  // Comes after the queued calls, so the displayed event goes out before a reward that falls due
  // in the same Tick.
  UpdatePanel();
}

// ---- attribution ----

void AdAttribution::SetIsDebug(bool debug) { S().attributionDebug = debug; }
// The second argument is dropped; only the key is kept.
void AdAttribution::InitSdk(const std::string& devKey, const std::string&) { S().attributionKey = devKey; }
void AdAttribution::StartSdk() { S().attributionStarted = true; }
bool AdAttribution::IsStarted() { return S().attributionStarted; }
bool AdAttribution::IsDebug() { return S().attributionDebug; }

} // namespace eng
