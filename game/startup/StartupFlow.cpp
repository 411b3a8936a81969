/*
 * Turns the saved tutorial step into a scene name; with no game master or profile the step counts
 * as 0.
 */
#include "game/startup/StartupFlow.h"

#include "game/core/GameMaster.h"
#include "game/persistence/Profile.h"

std::string StartupFlow::SceneAfterAgreement() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  const int step = master && master->Profile
                       ? master->Profile->LoadDefault<int>(ProfileVariableType::ZK_TutorialStep, 0)
                       : 0;
  return step != 0 ? GameScene : OpeningScene;
}
