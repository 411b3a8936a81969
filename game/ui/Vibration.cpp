/*
 * Maps a length in milliseconds to one of three haptic weights, after asking the saved setting.
 */
#include "game/ui/Vibration.h"

#include "engine/core/Registry.h"
#include "engine/platform/Vibration.h"
#include "game/core/GameMaster.h"
#include "game/persistence/Profile.h"

ENG_REGISTER_COMPONENT(Vibration);

bool Vibration::Vibrate(int milliseconds) {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  // A setting never saved counts as on, and so does a missing game master or profile.
  if (master && master->Profile && !master->Profile->LoadDefault<bool>(ProfileVariableType::VibroOn, true))
    return false;
  // 24 gives Light, 25 gives Medium and 80 gives Heavy.
  const eng::HapticKind kind = milliseconds < 25   ? eng::HapticKind::Light
                               : milliseconds < 80 ? eng::HapticKind::Medium
                                                   : eng::HapticKind::Heavy;
  return eng::Vibration::Vibrate(kind);
}
