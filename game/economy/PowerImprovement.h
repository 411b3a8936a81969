#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/base/SceneSingleton.h"
#include "game/economy/LaunchPower.h"

// The power upgrade: its bought step (kept in the preference "ZK_Power", 1 when absent) and the two
// factors of the power rule the bow launches with. Prices, the button and the reminder build on it.
class ZK_PowerImprovement : public ZK_SceneSingleton<ZK_PowerImprovement> {
  ENG_TYPE(ZK_PowerImprovement)
public:
  // The bought step as saved, without an improvement in the scene.
  static int SavedStep();

  int Step = 1;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;

  // The shot power of a step with this improvement's factors.
  float PowerFor(int step) const;
  float StartPowerUpMultiplier() const { return _startPowerUpMultiplier; }
  float PowerPercentageRollback() const { return _powerPercentageRollback; }

private:
  float _startPowerUpMultiplier = launch_power::DefaultStartMultiplier;
  float _powerPercentageRollback = launch_power::DefaultPerStep;
};
