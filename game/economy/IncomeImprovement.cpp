/*
 * Turns the bought income step into a payout factor and works out whether the upgrade is open.
 * ApplyStep stores the factor and passes it on, AfterImproved reports the second slot's state, and
 * the lock methods weigh the power and bounce steps against the farm. The farm is looked up anew
 * on each use, so its absence is handled every time.
 */
#include "game/economy/IncomeImprovement.h"

#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "game/core/GameSettings.h"
#include "game/economy/BounceImprovement.h"
#include "game/economy/IncomeFarm.h"
#include "game/economy/PowerImprovement.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(ZK_IncomeImprovement);

ZK_IncomeFarm* ZK_IncomeImprovement::Farm() { return eng::Services::Find<ZK_IncomeFarm>(); }

float ZK_IncomeImprovement::MultiplierForStep(int step) {
  const float factor = ZK_GameSettings::Current().IncomeMagnificationMultiplier;
  float multiplier = 1.f;
  // With a factor of 1.5, step 3 gives 1.5 x 1.5 = 2.25. The finite check ends the loop on
  // overflow, however large the step.
  for (int i = 1; i < step && std::isfinite(multiplier); ++i)
    multiplier *= factor;
  return multiplier;
}

float ZK_IncomeImprovement::LockProgress() const {
  const ZK_IncomeFarm* farm = Farm();
  if (!farm)
    return 0.f;
  const int steps = ZK_PowerImprovement::CurrentStep() + ZK_BounceImprovement::CurrentStep();
  const int needed = farm->ActiveOnStep();
  // A farm that needs no steps is open from the start.
  if (needed <= 0)
    return 1.f;
  return std::clamp(static_cast<float>(steps) / static_cast<float>(needed), 0.f, 1.f);
}

bool ZK_IncomeImprovement::IsLocked() const {
  const ZK_IncomeFarm* farm = Farm();
  return !farm || !farm->Unlocked() || LockProgress() < 1.f;
}

void ZK_IncomeImprovement::TryUnlock() { LockRefreshed.Invoke(LockProgress()); }

void ZK_IncomeImprovement::ApplyStep() {
  _multiplier = MultiplierForStep(Step);
  if (ZK_IncomeFarm* farm = Farm())
    farm->SetMultiplier(_multiplier);
}

void ZK_IncomeImprovement::AfterImproved() {
  // At step 19 slot 2 is reported locked, at step 20 open.
  if (ZK_IncomeFarm* farm = Farm())
    farm->FarmSlotLockChanged.Invoke(SecondFarmSlot, Step < SecondFarmSlotStep);
}

int ZK_IncomeImprovement::StartCost() const { return ZK_GameSettings::Current().StartCostUpgradeIncome; }
float ZK_IncomeImprovement::CostMultiplier() const {
  return ZK_GameSettings::Current().MultiplierCostUpgradeIncome;
}
