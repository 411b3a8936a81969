/*
 * Works out the shot power of a step from this component's own two factors and stores it for the
 * launch. ApplyImprove overwrites the stored Power, so it holds whichever step was applied last.
 */
#include "game/economy/PowerImprovement.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "game/core/GameSettings.h"

ENG_REGISTER_COMPONENT(ZK_PowerImprovement);

void ZK_PowerImprovement::Reflect(eng::Fields& fields) {
  fields.Field("_startPowerUpMultiplier", _startPowerUpMultiplier);
  fields.Field("_powerPercentageRollback", _powerPercentageRollback);
}

int ZK_PowerImprovement::CurrentStep() {
  const ZK_PowerImprovement* power = Instance();
  return power ? power->Step : SavedStep();
}

float ZK_PowerImprovement::ApplyImprove(int step) {
  Power = PowerFor(step);
  // Applied with step 10 while 30 is bought, Power is that of step 10 and PowerStep is 30.
  PowerStep = Step;
  return Power;
}

float ZK_PowerImprovement::PowerFor(int step) const {
  return launch_power::PowerForStep(step, _startPowerUpMultiplier, _powerPercentageRollback);
}

int ZK_PowerImprovement::StartCost() const { return ZK_GameSettings::Current().StartCostUpgradePower; }
float ZK_PowerImprovement::CostMultiplier() const {
  return ZK_GameSettings::Current().MultiplierCostUpgradePower;
}
