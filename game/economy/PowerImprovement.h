#pragma once

#include "engine/core/Object.h"
#include "game/economy/Improvement.h"
#include "game/economy/LaunchPower.h"
#include "game/persistence/PrefsKeys.h"

// The power upgrade: a stronger shot. Its step is kept in the preference "ZK_Power"; the shot power
// is start + sqrt(step) x per-step factor. The bow reads Power and PowerStep from here at launch
// (ApplyImprove with its capped step) and plays its upgrade effect when Improved is raised.
class ZK_PowerImprovement : public ZK_Improvement {
  ENG_TYPE(ZK_PowerImprovement)
public:
  static ZK_PowerImprovement* Instance() { return FindInstance(_instance); }
  // The bought step as saved, without an improvement in the scene.
  static int SavedStep() { return SavedStepUnder(PrefsKeys::ZK_Power); }
  // The step that counts in the scene: the improvement's, else the saved one.
  static int CurrentStep();

  // The power of the last applied step and the bought step it belongs to: what the bow shoots with.
  float Power = launch_power::PowerForStep(1);
  int PowerStep = 1;

  void Reflect(eng::Fields& fields) override;
  const char* StepKey() const override { return PrefsKeys::ZK_Power; }

  // Power = the power rule at `step` (the bow passes its capped launch step); PowerStep = the
  // bought Step, whatever the argument. Returns Power.
  float ApplyImprove(int step);

  // The shot power of a step with this improvement's factors.
  float PowerFor(int step) const;
  float StartPowerUpMultiplier() const { return _startPowerUpMultiplier; }
  float PowerPercentageRollback() const { return _powerPercentageRollback; }

protected:
  int StartCost() const override;
  float CostMultiplier() const override;
  const char* ImproveSound() const override { return "button_Power"; }
  const char* ImprovedEvent() const override { return "ZK_power_up"; }
  bool RaisesBeforeReporting() const override { return true; }
  void ApplyStep() override { ApplyImprove(Step); }

private:
  float _startPowerUpMultiplier = launch_power::DefaultStartMultiplier;
  float _powerPercentageRollback = launch_power::DefaultPerStep;

  static inline eng::Ref<ZK_PowerImprovement> _instance;
};
