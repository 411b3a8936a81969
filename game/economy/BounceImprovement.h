#pragma once

#include "engine/core/Object.h"
#include "game/economy/Improvement.h"
#include "game/persistence/PrefsKeys.h"

// The bounce upgrade: more slimes on the way and a larger payout at the end of a run. Its step is
// kept in the preference "ZK_Bounce"; the bow's Bounce is Step - 1 (the bow reads it), and the
// payout multiplies by MultiplierForBounceCoins^(Step - 1). It opens as power climbs, fully at
// power step 5.
class ZK_BounceImprovement : public ZK_Improvement {
  ENG_TYPE(ZK_BounceImprovement)
public:
  // Power step from which bounce can be bought.
  static constexpr int OpensAtPowerStep = 5;

  static ZK_BounceImprovement* Instance() { return FindInstance(_instance); }
  // The bought step as saved, without an improvement in the scene.
  static int SavedStep() { return SavedStepUnder(PrefsKeys::ZK_Bounce); }
  // The step that counts in the scene: the improvement's, else the saved one.
  static int CurrentStep();

  const char* StepKey() const override { return PrefsKeys::ZK_Bounce; }

  // (power step - 1) x 0.25, held to 0..1.
  float LockProgress() const override;
  bool IsLocked() const override { return Islocked(); }
  // Power is below OpensAtPowerStep.
  bool Islocked() const;
  void TryUnlock() override;
  // Heard by the button only once power has opened bounce.
  void SetActive(bool active) override;

protected:
  int StartCost() const override;
  float CostMultiplier() const override;
  const char* ImproveSound() const override { return "button_Bounce"; }
  const char* ImprovedEvent() const override { return "ZK_bounce_up"; }
  void ShowImproveEffect() override;

private:
  static inline eng::Ref<ZK_BounceImprovement> _instance;
};
