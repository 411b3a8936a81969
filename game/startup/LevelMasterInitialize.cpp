/*
 * Touches the game master, waits two seconds, then loads the agreement scene or the one
 * StartupFlow picks for a player who has accepted.
 */
#include "game/startup/LevelMasterInitialize.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/core/GameMaster.h"
#include "game/persistence/PrefsStorage.h"
#include "game/startup/StartupFlow.h"

ENG_REGISTER_COMPONENT(LevelMasterInitialize);

void LevelMasterInitialize::Start() { StartRoutine(Run()); }

eng::Routine LevelMasterInitialize::Run() {
  ZK_GameMaster::Instance()->Touch();
  co_await eng::Wait::Seconds(WaitSeconds);
  if (!PrefsStorage::LoadDefault<bool>(PrefsType::Agreement, false)) {
    eng::Engine::LoadScene(StartupFlow::AgreementScene);
    // Without this the routine would run on and ask for a second scene.
    co_return;
  }
  eng::Engine::LoadScene(StartupFlow::SceneAfterAgreement());
}
