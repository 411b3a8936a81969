/*
 * Runs one try of the game scene, from waking up to reload or exit. Awake shows the game window at
 * normal speed; Start subscribes to the bow, sets up the sound, reports the try and may show an
 * interstitial. OnFire then hands a shot to the ground for tracking. A run ends through
 * ReloadZKGame, directly or after the delay that RunEnded starts, or through LeaveRun, which
 * blocks a later automatic try.
 */
#include "game/flight/LevelMaster.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"
#include "game/core/Settings.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"
#include "game/services/AdsService.h"
#include "game/services/TimeManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/EndlessWorld.h"

ENG_REGISTER_COMPONENT(ZK_LevelMaster);

namespace {

void NormalTime() {
  if (ZK_TimeManager* time = ZK_TimeManager::Instance())
    time->SetRunSpeed(1.f);
}

void CloseGameWindow() {
  if (ZK_WindowManager* windows = ZK_WindowManager::Instance())
    windows->CloseNamed(ZK_LevelMaster::GameWindow, true, false);
}

// Without a profile the step falls back to 1, which fails the "past step 4" test, so no
// interstitial is offered then.
int SavedTutorialStep() {
  ::Profile* profile = ZK_GameMaster::PlayerProfile();
  return profile ? profile->LoadDefault<int>(ProfileVariableType::ZK_TutorialStep, 1) : 1;
}

bool AdsEnabled() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  if (!master || !master->Data())
    return false;
  auto settings = master->Data()->LoadData<::Settings>();
  return settings && settings->AdsEnable();
}

} // namespace

bool ZK_LevelMaster::ShouldOfferInterstitial(int shotQuantity, int tutorialStep, bool adsEnabled) {
  return shotQuantity % 2 == 0 && tutorialStep > 4 && adsEnabled;
}

// The preference is read on the first call; a negative _tryQuantity means it has not been read
// yet. Later calls answer from the field.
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
  Claim();
  if (ZK_WindowManager* windows = ZK_WindowManager::Instance())
    windows->ShowNamed(GameWindow);
  NormalTime();
}

void ZK_LevelMaster::Start() {
  if (ZK_Bow* bow = ZK_Bow::Instance()) {
    bow->OnFireEvent.Subscribe(this, [this](eng::GameObject* arrow) { OnFire(arrow); });
    bow->OnLoadEvent.Subscribe(this, [this](eng::GameObject* arrow) { OnLoad(arrow); });
  }
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance()) {
    audio->SetFolder("ZK");
    audio->PlayMusic("ZK_ambientBG");
  }
  const int tries = TryQuantity();
  ZK_GameMaster::Report("level_start", {{"try", static_cast<int64_t>(tries)}});

  // AdsEnabled is true only when it has found a game master, so the next line uses the instance
  // without a null test.
  if (ShouldOfferInterstitial(ZK_Bow::ShotQuantity, SavedTutorialStep(), AdsEnabled()))
    if (ZK_IAdsService* ads = ZK_GameMaster::Instance()->AdsService())
      ads->ShowInter("ZK", nullptr);
}

void ZK_LevelMaster::OnDestroy() {
  if (ZK_AudioManager::IsExist()) {
    ZK_AudioManager* audio = ZK_AudioManager::Instance();
    audio->StopMusic();
    audio->SetFolder("");
  }
}

void ZK_LevelMaster::OnFire(eng::GameObject* arrow) {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (bow && bow->IsFirstFire) {
    if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
      audio->StopMusic();
  }
  // Without a bow the shot is still tracked, as a low-power one with power step 1.
  if (_ground)
    _ground->TrackArrow(arrow, bow && bow->PowerIsHigh(), bow ? bow->PowerStep : 1);
}

void ZK_LevelMaster::OnLoad(eng::GameObject*) {}

void ZK_LevelMaster::ReloadZKGame() {
  if (_nextTry)
    StopRoutine(_nextTry);
  _nextTry = {};
  // Saved before the scene loads, so the new scene's Start reads and reports the raised number:
  // try 3 reloads as try 4.
  SetTryQuantity(TryQuantity() + 1);
  CloseGameWindow();
  eng::Engine::LoadScene(eng::Engine::ActiveSceneName());
}

void ZK_LevelMaster::LeaveRun() {
  // Nothing of the run counts once the player has left it: no landing, no next try.
  _leftRun = true;
  if (_nextTry)
    StopRoutine(_nextTry);
  _nextTry = {};
  CloseGameWindow();
  if (ZK_Bow* bow = ZK_Bow::Instance())
    bow->TryResetStatic();
  NormalTime();
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance()) {
    // The folder goes back to the root first, because the click below is looked up in the current
    // folder.
    audio->SetFolder("");
    audio->PlayOneShot("BuildClick");
  }
}

void ZK_LevelMaster::CloseZKGameOpenMenu() { LeaveRun(); }

void ZK_LevelMaster::CloseZKGameOpenNextLevel() { LeaveRun(); }

void ZK_LevelMaster::RunEnded() {
  // One countdown at most: a second landing while one is pending, or after the player has left,
  // starts nothing.
  if (!_nextTry && !_leftRun)
    _nextTry = StartRoutine(NextTryAfter(NextTryDelay));
}

eng::Routine ZK_LevelMaster::NextTryAfter(float seconds) {
  co_await eng::Wait::RealSeconds(seconds);
  // Cleared before the reload, since ReloadZKGame stops a pending _nextTry and would otherwise
  // stop the very routine it is running in.
  _nextTry = {};
  ReloadZKGame();
}
