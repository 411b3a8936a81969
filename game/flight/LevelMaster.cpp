#include "game/flight/LevelMaster.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "game/camera/Camera.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"
#include "game/core/Settings.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"
#include "game/persistence/TimeManager.h"
#include "game/services/AnalyticsService.h"
#include "game/ui/AudioManager.h"
#include "game/ui/Pause.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/EndlessWorld.h"

ENG_REGISTER_COMPONENT(ZK_LevelMaster);

namespace {

constexpr float NormalFixedStep = 0.02f;

void NormalTime() {
  if (ZK_TimeManager* time = ZK_TimeManager::Instance())
    time->SetTimeScale(1.f);
  eng::Time::SetScale(1.f);
  eng::Time::SetFixedStep(NormalFixedStep);
}

void CloseGameWindow() {
  if (ZK_WindowManager* windows = ZK_WindowManager::Instance())
    windows->Close<ZK_WindowGame>(true, false);
}

int SavedTutorialStep() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  if (!master || !master->Profile)
    return 1;
  return master->Profile->LoadDefault<int>(ProfileVariableType::ZK_TutorialStep, 1);
}

bool AdsEnabled() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  if (!master || !master->Data())
    return false;
  auto settings = master->Data()->LoadData<::Settings>();
  return settings && settings->AdsEnable();
}

} // namespace

ZK_LevelMaster::AdHooks& ZK_LevelMaster::Ads() {
  static AdHooks hooks;
  return hooks;
}

ZK_LevelMaster* ZK_LevelMaster::Instance() {
  if (!_instance)
    _instance = eng::Engine::FindObjectOfType<ZK_LevelMaster>();
  return _instance.Get();
}

bool ZK_LevelMaster::ShouldOfferInterstitial(int shotQuantity, int tutorialStep, bool adsEnabled) {
  return shotQuantity % 2 == 0 && tutorialStep > 4 && adsEnabled;
}

int ZK_LevelMaster::TryQuantity() {
  if (_tryQuantity < 0)
    _tryQuantity = eng::PreferenceStore::GetInt(PrefsKeys::Try, 1);
  return _tryQuantity;
}

void ZK_LevelMaster::SetTryQuantity(int value) {
  _tryQuantity = value;
  eng::PreferenceStore::SetInt(PrefsKeys::Try, value);
}

void ZK_LevelMaster::Reflect(eng::Fields& fields) {
  fields.Field("_camera", _camera);
  fields.Field("_ground", _ground);
}

void ZK_LevelMaster::Awake() {
  _instance = this;
  // The game window reads the run through these; they answer for whichever level master is loaded.
  ZK_WindowGame::RunHooks& hooks = ZK_WindowGame::Hooks();
  hooks.tryQuantity = [] { return Instance() ? Instance()->TryQuantity() : 0; };
  hooks.isFirstOpen = [] { return IsFirstOpen; };
  hooks.openNextLevel = [] {
    if (Instance())
      Instance()->CloseZKGameOpenNextLevel();
  };
  hooks.isPauseActive = [] { return ZK_Pause::IsActive; };

  if (ZK_WindowManager* windows = ZK_WindowManager::Instance())
    windows->Show<ZK_WindowGame>();
  NormalTime();
}

void ZK_LevelMaster::Start() {
  _started = true;
  Subscribe();
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance()) {
    audio->SetFolder("ZK");
    audio->PlayMusic("ZK_ambientBG");
  }
  const int tries = TryQuantity();
  ZK_GameMaster::SendEvent("level_start", {{"try", static_cast<int64_t>(tries)}});
  if (AnalyticsService* analytics = AnalyticsService::Instance())
    analytics->CustomEvent("level_start", {AnalyticsService::Parameter("try", tries)});

  if (ShouldOfferInterstitial(ZK_Bow::ShotQuantity, SavedTutorialStep(), AdsEnabled()) &&
      Ads().showInterstitial)
    Ads().showInterstitial("ZK");
}

void ZK_LevelMaster::OnEnable() {
  if (_started)
    Subscribe();
}

void ZK_LevelMaster::OnDisable() { Unsubscribe(); }

void ZK_LevelMaster::OnDestroy() {
  if (_instance.Get() == this)
    _instance.Reset();
  if (ZK_AudioManager::IsExist()) {
    ZK_AudioManager* audio = ZK_AudioManager::Instance();
    audio->StopMusic();
    audio->SetFolder("");
  }
}

void ZK_LevelMaster::Subscribe() {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (_subscribed || !bow)
    return;
  _subscribed = true;
  _fireToken = bow->OnFireEvent.Subscribe([this](eng::GameObject* arrow) { OnFire(arrow); });
  _loadToken = bow->OnLoadEvent.Subscribe([this](eng::GameObject* arrow) { OnLoad(arrow); });
}

void ZK_LevelMaster::Unsubscribe() {
  if (!_subscribed)
    return;
  _subscribed = false;
  if (ZK_Bow* bow = ZK_Bow::Instance()) {
    bow->OnFireEvent.Unsubscribe(_fireToken);
    bow->OnLoadEvent.Unsubscribe(_loadToken);
  }
}

void ZK_LevelMaster::OnFire(eng::GameObject* arrow) {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (bow && bow->IsFirstFire) {
    if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
      audio->StopMusic();
  }
  if (ZK_Camera* camera = _camera ? _camera.Get() : ZK_Camera::Instance(); camera && arrow)
    camera->Fallow(arrow->GetComponent<ZK_Arrow>());
  if (_ground)
    _ground->TrackArrow(arrow);
}

void ZK_LevelMaster::OnLoad(eng::GameObject*) {}

void ZK_LevelMaster::ReloadZKGame() {
  if (_nextTry)
    StopRoutine(_nextTry);
  _nextTry = {};
  SetTryQuantity(TryQuantity() + 1);
  CloseGameWindow();
  eng::Engine::LoadScene(eng::Engine::ActiveSceneName());
}

void ZK_LevelMaster::LeaveRun() {
  CloseGameWindow();
  if (ZK_Bow* bow = ZK_Bow::Instance())
    bow->TryResetStatic();
  NormalTime();
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance()) {
    audio->SetFolder("");
    audio->PlayOneShot("BuildClick");
  }
}

void ZK_LevelMaster::CloseZKGameOpenMenu() { LeaveRun(); }

void ZK_LevelMaster::CloseZKGameOpenNextLevel() { LeaveRun(); }

void ZK_LevelMaster::RunEnded() {
  if (!_nextTry)
    _nextTry = StartRoutine(NextTryAfter(NextTryDelay));
}

eng::Routine ZK_LevelMaster::NextTryAfter(float seconds) {
  co_await eng::Wait::RealSeconds(seconds);
  _nextTry = {};
  ReloadZKGame();
}
