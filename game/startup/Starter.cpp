/*
 * On Start, tops up an empty arrow count in the profile, then loads the scene StartupFlow picks.
 */
#include "game/startup/Starter.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/core/GameMaster.h"
#include "game/persistence/Profile.h"
#include "game/startup/StartupFlow.h"

ENG_REGISTER_COMPONENT(ZK_Starter);

void ZK_Starter::Start() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  // No profile skips the gift, not the load; 0 becomes 1, 3 stays 3.
  if (master && master->Profile && master->Profile->LoadDefault<int>(ProfileVariableType::ZK_Arrows, 0) == 0)
    master->Profile->Set(ProfileVariableType::ZK_Arrows, 1, true);
  eng::Engine::LoadScene(StartupFlow::SceneAfterAgreement());
}
