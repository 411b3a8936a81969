/*
 * Leaves the agreement scene at once if acceptance is stored; otherwise the scene stays until the
 * panel's OK calls Continue.
 */
#include "game/startup/LevelMasterAgreement.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/persistence/PrefsStorage.h"
#include "game/startup/StartupFlow.h"

ENG_REGISTER_COMPONENT(LevelMasterAgreement);

LevelMasterAgreement* LevelMasterAgreement::Instance() {
  return eng::Engine::FindObjectOfType<LevelMasterAgreement>();
}

void LevelMasterAgreement::Awake() {
  // The default of false keeps a first run on the agreement.
  if (PrefsStorage::LoadDefault<bool>(PrefsType::Agreement, false))
    Continue();
}

void LevelMasterAgreement::Continue() {
  _continued = true;
  eng::Engine::LoadScene(StartupFlow::SceneAfterAgreement());
}
