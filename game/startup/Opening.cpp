/*
 * Plays the opening for _length seconds, then loads the game; a press ends it early if it was seen
 * before. Without an audio manager it runs silently.
 */
#include "game/startup/Opening.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/Input.h"
#include "game/core/GameMaster.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"
#include "game/startup/StartupFlow.h"
#include "game/ui/AudioManager.h"

ENG_REGISTER_COMPONENT(ZK_Opening);

void ZK_Opening::Reflect(eng::Fields& fields) { fields.Field("_length", _length); }

void ZK_Opening::Start() {
  // Read before the next line sets the flag, or the first showing would be skippable too. As it is
  // set at the start, an opening left midway counts as seen.
  _skippable = eng::PreferenceStore::GetInt(PrefsKeys::OpeningSeen, 0) != 0;
  eng::PreferenceStore::SetInt(PrefsKeys::OpeningSeen, 1);
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance()) {
    audio->SetFolder("ZK");
    audio->PlayOneShotDelay("ZK_intro", 0.25f);
  }
  StartRoutine(PlayThrough());
}

void ZK_Opening::Update() {
  if (_skippable && eng::Input::PointerPressed())
    LoadGame();
}

eng::Routine ZK_Opening::PlayThrough() {
  co_await eng::Wait::Seconds(_length);
  LoadGame();
}

void ZK_Opening::LoadGame() {
  if (_loading)
    return; // the end of the story and a tap on skip may both arrive
  _loading = true;
  // Behind the _loading guard, so the tutorial step is set once per showing. A missing profile
  // does not hold up the scene load.
  if (::Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(ProfileVariableType::ZK_TutorialStep, 1, true);
  eng::Engine::LoadScene(StartupFlow::GameScene);
}
