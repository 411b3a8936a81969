#pragma once

#include "engine/core/Object.h"
#include "game/economy/Improvement.h"
#include "game/persistence/PrefsKeys.h"

class ZK_IncomeFarm;

// The income upgrade: larger coin maker payouts. Its step is kept in the preference "ZK_Income";
// the farm's income is multiplied by IncomeMagnificationMultiplier^(Step - 1). It opens with power
// and bounce together (their steps against the farm's ActiveOnStep) once the farm itself is open;
// without a farm in the scene there is nothing to raise and it stays locked.
class ZK_IncomeImprovement : public ZK_Improvement {
  ENG_TYPE(ZK_IncomeImprovement)
public:
  // The farm slot the income steps open, and the step that opens it.
  static constexpr int SecondFarmSlot = 2;
  static constexpr int SecondFarmSlotStep = 20;

  static ZK_IncomeImprovement* Instance() { return FindInstance(_instance); }
  // The bought step as saved, without an improvement in the scene.
  static int SavedStep() { return SavedStepUnder(PrefsKeys::ZK_Income); }
  // IncomeMagnificationMultiplier multiplied once per step above 1, in single precision.
  static float MultiplierForStep(int step);

  const char* StepKey() const override { return PrefsKeys::ZK_Income; }

  // The factor of the current step, kept for the farm to read.
  float Multiplier() const { return _multiplier; }

  // (power step + bounce step) / the farm's ActiveOnStep, held to 0..1; 0 without a farm.
  float LockProgress() const override;
  // Not open until the progress is full and the farm says it is unlocked.
  bool IsLocked() const override;
  void TryUnlock() override;

protected:
  int StartCost() const override;
  float CostMultiplier() const override;
  const char* ImproveSound() const override { return "button_Bounce"; }
  const char* ImprovedEvent() const override { return "ZK_income_up"; }
  void ApplyStep() override;
  // Tells the farm whether its second slot is still locked.
  void AfterImproved() override;

private:
  static ZK_IncomeFarm* Farm();

  float _multiplier = 1.f;

  static inline eng::Ref<ZK_IncomeImprovement> _instance;
};
