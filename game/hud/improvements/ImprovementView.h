#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>

namespace eng {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Text;
} // namespace ui
} // namespace eng
class ZK_Improvement;

// An upgrade's button on the game window: its step, the price of the next step, and, when the
// balance falls short, the offer of coins for a skiper or a rewarded ad. A locked upgrade shows its
// lock with a line that climbs away as the lock opens. The kinds say which upgrade and how the
// step reads.
class ZK_ImprovementView : public eng::Component {
public:
  // The lock line's travel in the button, in interface units of its local y: it stands at
  // LockLineOpenY once the lock is open and LockLineSpan above it when nothing is open yet.
  static constexpr float LockLineOpenY = -44.f;
  static constexpr float LockLineSpan = 88.f;
  // Real seconds the line takes to a new progress (after the first display, which jumps).
  static constexpr float LockLineSeconds = 1.f;
  // The rewarded-ad placement of the coin offer.
  static constexpr const char* AdPlacement = "ZK_get_coins";

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Start() override;
  // A window kept across a scene load finds the new scene's upgrade.
  void Update() override;

  // ZK_Improvement::ViewRefreshed: texts, and the offer when the step is unaffordable.
  void RefreshView(int step, uint64_t cost, bool isAds, uint64_t reward);
  // ZK_Improvement::ActiveChanged: usable, or held at half opacity.
  void SetActive(bool active);
  // ZK_Improvement::LockRefreshed: shows the lock's progress (0..1), moving the line.
  virtual void RefreshLockViewSmoothly(float value);
  // The button: buys a step, or takes the offer (a skiper, else a rewarded ad).
  void ButtonClick();

  // What the button shows; for tests and the built-in player.
  bool IsAdsButton() const { return _isAdsButton; }
  bool IsLockShown() const;
  ZK_Improvement* Improvement() const { return _improvement.Get(); }
  eng::ui::Text* StepView() const { return _stepView.Get(); }
  eng::ui::Text* CostView() const { return _costView.Get(); }
  eng::ui::Text* RewardView() const { return _rewardView.Get(); }
  eng::GameObject* RewardPanel() const { return _rewardPanel.Get(); }
  float LockLineY() const;

  // The caption of a step, "{0}" in format replaced by the step.
  static std::string StepText(const char* format, int step);

protected:
  // The upgrade this button buys, found when the view is first active.
  virtual ZK_Improvement* FindImprovement() const = 0;
  // The caption with "{0}" for the step: "POWER ({0})".
  virtual const char* StepFormat() const = 0;

private:
  // Finds the scene's upgrade, listens to it and shows it.
  void Attach();
  // Hands out the coins of a taken offer: through the reward pop-up, else straight to the wallet
  // after the pop-up's delay.
  static void GiveReward(uint64_t coins, bool isSpendSkipers);
  eng::Routine LockRoutine(float value);
  void ShowOpen();
  void ShowLocked();
  void SetLockLineY(float y);
  void SetLockLineSpeed(float speed);
  static void TryUnlockFarm();

  eng::Ref<eng::ui::CanvasGroup> _group; // the whole button's transparency and taps
  eng::Ref<eng::GameObject> _basePanel;  // the normal button
  eng::Ref<eng::GameObject> _lockPanel;  // the locked look; none for an upgrade without a lock
  eng::Ref<eng::GameObject> _lockLine;   // moves up out of the lock as it opens; its animator's speed
                                         // is the line's "Speed"
  eng::Ref<eng::ui::Text> _stepView;
  eng::Ref<eng::ui::Text> _costView;
  eng::Ref<eng::ui::Text> _rewardView;
  eng::Ref<eng::GameObject> _improvePanel; // the price, shown while the step is affordable
  eng::Ref<eng::GameObject> _rewardPanel;  // the offer, shown while it is not
  eng::Ref<eng::GameObject> _adsIcon;
  eng::Ref<eng::GameObject> _skipersIcon;
  bool _isFastRefreshLockView = true; // only the first lock display jumps; later ones move

  eng::Ref<ZK_Improvement> _improvement;
  eng::Ref<eng::ui::Button> _button; // on the view's own object
  bool _isAdsButton = false;
  float _unlockPersent = 0.f; // the lock progress last shown
  eng::RoutineId _lockRoutine;
};

// The three kinds' buttons.
class ZK_PowerImprovementView : public ZK_ImprovementView {
  ENG_TYPE(ZK_PowerImprovementView)
protected:
  ZK_Improvement* FindImprovement() const override;
  const char* StepFormat() const override { return "POWER ({0})"; }
};

class ZK_BounceImprovementView : public ZK_ImprovementView {
  ENG_TYPE(ZK_BounceImprovementView)
protected:
  ZK_Improvement* FindImprovement() const override;
  const char* StepFormat() const override { return "BOUNCE ({0})"; }
};

class ZK_IncomeImprovementView : public ZK_ImprovementView {
  ENG_TYPE(ZK_IncomeImprovementView)
public:
  // The income button also refreshes its upgrade once the lock is shown (the farm may have opened).
  void RefreshLockViewSmoothly(float value) override;

protected:
  ZK_Improvement* FindImprovement() const override;
  const char* StepFormat() const override { return "INCOME ({0})"; }
};
