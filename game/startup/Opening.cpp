#include "game/startup/Opening.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "game/core/GameMaster.h"
#include "game/persistence/Profile.h"
#include "game/startup/StartupFlow.h"
#include "game/ui/AudioManager.h"

ENG_REGISTER_COMPONENT(ZK_Opening);

void ZK_Opening::Reflect(eng::Fields& fields) { fields.Field("_length", _length); }

void ZK_Opening::Start() {
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance()) {
    audio->SetFolder("ZK");
    audio->PlayOneShotDelay("ZK_intro", 0.25f);
  }
  StartRoutine(PlayThrough());
}

eng::Routine ZK_Opening::PlayThrough() {
  co_await eng::Wait::Seconds(_length);
  LoadGame();
}

void ZK_Opening::LoadGame() {
  if (_loading)
    return; // the end of the story and a tap on skip may both arrive
  _loading = true;
  if (ZK_GameMaster* master = ZK_GameMaster::Instance(); master && master->Profile)
    master->Profile->Set(ProfileVariableType::ZK_TutorialStep, 1, true);
  eng::Engine::LoadScene(StartupFlow::GameScene);
}
