#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The power upgrade: its bought step (kept in the preference "ZK_Power", 1 when absent) and what
// a step does to the shot. Prices, the button and the reminder build on it.
class ZK_PowerImprovement : public eng::Component {
  ENG_TYPE(ZK_PowerImprovement)
public:
  // Defaults of the two factors of the power rule.
  static constexpr float DefaultStartPowerUpMultiplier = 1.1f;
  static constexpr float DefaultPowerPercentageRollback = 0.05f;

  // The improvement of the loaded scene, looked up on first use; null without one.
  static ZK_PowerImprovement* Instance();

  // The shot power of a step: start + sqrt(step) x perStep (steps below 0 count as 0).
  static float PowerForStep(int step, float startMultiplier = DefaultStartPowerUpMultiplier,
                            float perStep = DefaultPowerPercentageRollback);
  // The bought step as saved, without an improvement in the scene.
  static int SavedStep();

  int Step = 1;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Start() override;

  // The bow's Power becomes the power of the given step; its PowerStep the bought Step.
  void ApplyImprove(int step);

private:
  float _startPowerUpMultiplier = DefaultStartPowerUpMultiplier;
  float _powerPercentageRollback = DefaultPowerPercentageRollback;

  static inline eng::Ref<ZK_PowerImprovement> _instance;
};
