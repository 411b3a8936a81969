/*
 * Derives the bounce upgrade's lock from the power upgrade's step and takes its prices from the
 * current game settings. Buying itself runs in ZK_Improvement, which calls these overrides. The
 * base calls TryUnlock at start and after another upgrade is bought, so a power purchase moves
 * this lock.
 */
#include "game/economy/BounceImprovement.h"

#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "game/core/GameSettings.h"
#include "game/economy/ImprovementScreens.h"
#include "game/economy/PowerImprovement.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_BounceImprovement);

int ZK_BounceImprovement::CurrentStep() {
  const ZK_BounceImprovement* bounce = Instance();
  return bounce ? bounce->Step : SavedStep();
}

float ZK_BounceImprovement::LockProgress() const {
  // A quarter per power step: 0 at step 1, open at step 5.
  constexpr float perStep = 1.f / static_cast<float>(OpensAtPowerStep - 1);
  // Power step 3 gives 2 x 0.25 = 0.5; step 7 gives 1.5, held to 1.
  return std::clamp(static_cast<float>(ZK_PowerImprovement::CurrentStep() - 1) * perStep, 0.f, 1.f);
}

bool ZK_BounceImprovement::Islocked() const { return ZK_PowerImprovement::CurrentStep() < OpensAtPowerStep; }

void ZK_BounceImprovement::TryUnlock() { LockRefreshed.Invoke(LockProgress()); }

void ZK_BounceImprovement::SetActive(bool active) {
  // A call made while power is below the opening step is dropped, not remembered, so it has to be
  // repeated once bounce opens.
  if (ZK_PowerImprovement::CurrentStep() >= OpensAtPowerStep)
    ZK_Improvement::SetActive(active);
}

void ZK_BounceImprovement::ShowImproveEffect() {
  if (ZK_FallingSlimeEffect* effect = eng::Services::Find<ZK_FallingSlimeEffect>())
    effect->ShowEffect();
}

int ZK_BounceImprovement::StartCost() const { return ZK_GameSettings::Current().StartCostUpgradeBounce; }
float ZK_BounceImprovement::CostMultiplier() const {
  return ZK_GameSettings::Current().MultiplierCostUpgradeBounce;
}
