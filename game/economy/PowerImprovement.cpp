#include "game/economy/PowerImprovement.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/io/PreferenceStore.h"
#include "game/economy/LaunchPower.h"
#include "game/persistence/PrefsKeys.h"

ENG_REGISTER_COMPONENT(ZK_PowerImprovement);

int ZK_PowerImprovement::SavedStep() { return eng::PreferenceStore::GetInt(PrefsKeys::ZK_Power, 1); }

void ZK_PowerImprovement::Reflect(eng::Fields& fields) {
  fields.Field("_startPowerUpMultiplier", _startPowerUpMultiplier);
  fields.Field("_powerPercentageRollback", _powerPercentageRollback);
}

void ZK_PowerImprovement::Awake() { Step = SavedStep(); }

float ZK_PowerImprovement::PowerFor(int step) const {
  return launch_power::PowerForStep(step, _startPowerUpMultiplier, _powerPercentageRollback);
}
