/*
 * Sets up the game's shared services and keeps the one object that holds them. Awake settles which
 * instance stays, then creates the profile, the data registry, the ads and the purchases in that
 * order, wiring the services to the rest through callbacks. Game events go out through one
 * replaceable transport, reached by static methods. GamePhase, at the end, steps through a fixed
 * queue of phases and is loaded from and stored in the profile.
 */
#include "game/core/GameMaster.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"
#include "engine/core/Time.h"
#include "game/base/SingletonLookup.h"
#include "game/core/DataBase.h"
#include "game/core/Settings.h"
#include "game/persistence/Profile.h"
#include "game/services/AnalyticsService.h"
#include "game/services/MediatedAdsService.h"
#include "game/services/PurchaseService.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_GameMaster);

// A fresh process (RunWideState::ResetAll) starts without the instance.
[[maybe_unused]] static const bool resetRegistered =
    eng::RunWideState::OnReset([] { ZK_GameMaster::ResetForTests(); });

namespace {

constexpr const char* TemplatePath = "ZK_Resources/ZK_GameMaster";
constexpr const char* AdsTemplatePath = "Config/Ads";

// Built on first use, so it does not depend on the order in which static objects are initialised.
// While it is empty, SendEvent drops its events.
ZK_GameMaster::EventTransport& Transport() {
  static ZK_GameMaster::EventTransport transport;
  return transport;
}

const char* PhaseName(ZK_GameMaster::GamePhase::PhaseType phase) {
  using PhaseType = ZK_GameMaster::GamePhase::PhaseType;
  switch (phase) {
  case PhaseType::None:
    return "None";
  case PhaseType::Level:
    return "Level";
  case PhaseType::MiniGame:
    return "MiniGame";
  case PhaseType::Building:
    return "Building";
  }
  return "Unknown";
}

} // namespace

// Defined here, where Profile.h is included, because destroying a unique_ptr needs the complete
// type.
ZK_GameMaster::ZK_GameMaster() = default;
ZK_GameMaster::~ZK_GameMaster() = default;

void ZK_GameMaster::Reflect(eng::Fields& fields) { fields.Field("_data", _data); }

ZK_GameMaster* ZK_GameMaster::Instance() { return FindOrCreateSingleton(_instance, TemplatePath); }

// Looks for a master without creating one, unlike Instance.
bool ZK_GameMaster::HasInstance() {
  return _instance || eng::Engine::FindObjectOfType<ZK_GameMaster>() != nullptr;
}

void ZK_GameMaster::Awake() {
  // A newcomer that finds another master destroys itself and returns before touching _instance, so
  // the first one stays in charge.
  for (ZK_GameMaster* other : eng::Engine::FindObjectsOfType<ZK_GameMaster>())
    if (other != this) {
      eng::Engine::DestroyImmediate(&Owner());
      return;
    }
  _instance = this;
  eng::Engine::KeepAlive(&Owner());
  if (_isInit)
    return;
  // First, so that the events sent while the rest is created (the settings' report) are kept.
  SetEventTransport(&AnalyticsService::SendGameEvent);

  eng::Time::SetTargetFrameRate(60);
  // The leading :: is needed because the member Profile hides the class of the same name.
  Profile = std::make_unique<::Profile>();
  if (!_data) {
    // A bare game master (no template) still needs somewhere to keep its data assets.
    _data = std::make_shared<DataBase>();
  }
  // Empties the registry, so it must come before the settings are loaded or their cached copy
  // would be lost.
  _data->Init();
  _isInit = true;
  // The result is not needed here: loading caches the settings and runs their Init.
  _data->LoadData<Settings>();
  CreateAds();
  CreatePurchase();
  // The timer service joins here as it is built.
  Profile->Init();
}

void ZK_GameMaster::CreateAds() {
  // The template carries the keys and ad units; a resource folder without it still gets the
  // service, which then loads nothing anyone configured.
  eng::GameObject* object = eng::Loader::Instantiate(AdsTemplatePath);
  if (!object) {
    object = eng::Engine::CreateObject("Ads");
    object->AddComponent<ZK_MediatedAdsService>();
  }
  auto* ads = object->GetComponent<ZK_MediatedAdsService>();
  if (!ads)
    return;
  // The callbacks hold their own share of the registry and ask for the settings on each call, so a
  // later change, such as a purchase switching ads off, is seen at once.
  ads->environment.adsEnabled = [data = _data] {
    auto settings = data ? data->LoadData<Settings>() : nullptr;
    return settings && settings->AdsEnable();
  };
  ads->environment.isDebug = [data = _data] {
    auto settings = data ? data->LoadData<Settings>() : nullptr;
    return settings && settings->IsDebug();
  };
  ads->environment.sendEvent = [](const std::string& name, const EventParameters& parameters) {
    SendEvent(name, parameters);
  };
  SetAdsService(ads);
  // The pointer is cleared only if it still names this service; one set in its place since then is
  // kept.
  ads->Destroyed.Subscribe(this, [this, ads] {
    if (_adsService == ads)
      SetAdsService(nullptr);
  });
}

void ZK_GameMaster::CreatePurchase() {
  eng::GameObject* object = eng::Engine::CreateObject("Purchase");
  eng::Engine::KeepAlive(object);
  auto* purchases = object->AddComponent<::PurchaseService>();
  // The profile is looked up on each call rather than stored, so the service holds no pointer that
  // could go stale.
  purchases->environment.profile = [] { return PlayerProfile(); };
  purchases->environment.switchAdsOff = [data = _data] {
    if (auto settings = data ? data->LoadData<Settings>() : nullptr)
      settings->SetAds(false);
  };
  _purchaseService = purchases;
  // Comes last, so that the callbacks above are in place before any recovery work starts.
  purchases->RecoverJournal();
}

void ZK_GameMaster::OnApplicationQuit() {
  // From here on DataBase::Unload returns without dropping anything.
  IsApplicationQuit = true;
  // The last chance for a write that failed earlier (a full disk since freed) to reach the disk.
  if (Profile)
    Profile->Save();
}

void ZK_GameMaster::SendEvent(const std::string& name, const EventParameters& parameters) {
  if (Transport())
    Transport()(name, parameters);
}

::Profile* ZK_GameMaster::PlayerProfile() {
  ZK_GameMaster* master = Instance();
  return master ? master->Profile.get() : nullptr;
}

// Sends the event two ways: as it is through the transport, and converted as a custom event if the
// analytics service exists.
void ZK_GameMaster::Report(const std::string& name, const EventParameters& parameters) {
  SendEvent(name, parameters);
  if (AnalyticsService* analytics = AnalyticsService::Instance())
    analytics->CustomEvent(name, AnalyticsService::ToParameters(parameters));
}

void ZK_GameMaster::SetEventTransport(EventTransport transport) { Transport() = std::move(transport); }

// Clears only the static state; a master object that still exists is not destroyed.
void ZK_GameMaster::ResetForTests() {
  _instance.Reset();
  _isInit = false;
  IsApplicationQuit = false;
  Transport() = nullptr;
}

// ---- game phases ----

void ZK_GameMaster::GamePhase::Reflect(eng::Fields& fields) {
  fields.Field("Current", Current);
  fields.Field("Prev", Prev);
  fields.Field("Done", Done);
}

// The order of play. None is absent, so SetPhase and StartPhase refuse it with a log line.
const std::vector<ZK_GameMaster::GamePhase::PhaseType> ZK_GameMaster::GamePhase::PhaseQueue = {
    PhaseType::Level, PhaseType::MiniGame, PhaseType::Building};

void ZK_GameMaster::GamePhase::SetPhase(PhaseType phase) {
  if (std::find(PhaseQueue.begin(), PhaseQueue.end(), phase) == PhaseQueue.end()) {
    eng::Log::Error("{} Not exit phase", PhaseName(phase));
    return;
  }
  Current = phase;
}

void ZK_GameMaster::GamePhase::StartPhase(PhaseType phase) {
  // Checked here as well as in SetPhase, so that a refused phase leaves Done as it was.
  if (std::find(PhaseQueue.begin(), PhaseQueue.end(), phase) == PhaseQueue.end()) {
    eng::Log::Error("{} Not exit phase", PhaseName(phase));
    return;
  }
  Done = false;
  SetPhase(phase);
}

// Current stays on the finished phase, since StartNextPhase uses it to find the one that follows.
void ZK_GameMaster::GamePhase::CompletePhase() {
  Prev = Current;
  Done = true;
}

// Does nothing until CompletePhase has run. Level leads to MiniGame, MiniGame to Building, and
// Building back to Level; a Current outside the queue, such as None, also starts at Level.
void ZK_GameMaster::GamePhase::StartNextPhase() {
  if (!Done)
    return;
  auto found = std::find(PhaseQueue.begin(), PhaseQueue.end(), Current);
  if (found != PhaseQueue.end() && found + 1 != PhaseQueue.end())
    StartPhase(*(found + 1));
  else
    StartPhase(PhaseType::Level);
}

// Returns a copy, so a change to it lasts only once it is passed to Save. Without a master or
// profile it is a default phase.
ZK_GameMaster::GamePhase ZK_GameMaster::GamePhase::Get() {
  ZK_GameMaster* master = Instance();
  if (!master || !master->Profile)
    return {};
  return master->Profile->LoadDefault<GamePhase>(ProfileVariableType::GamePhase, GamePhase{});
}

// Without a master or a profile the phase is silently not stored.
void ZK_GameMaster::GamePhase::Save(const GamePhase& phase) {
  ZK_GameMaster* master = Instance();
  if (master && master->Profile)
    master->Profile->Set(ProfileVariableType::GamePhase, phase, true);
}
