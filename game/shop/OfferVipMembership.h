#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/RunWide.h"
#include "engine/tween/TweenHandle.h"
#include "game/shop/ShopSlot.h"

#include <cstdint>

class ZK_Couple;
namespace eng {
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
} // namespace ui
} // namespace eng

// The VIP membership's own pop-up over the game scene: coins and skipers once, a kid, skipers
// every new weekday and the discount on every pack. It opens by itself on every second counted
// game opening, at most once a run, and a member gets the day's skipers when the scene starts.
class ZK_OfferVipMembership : public ZK_ShopSlot {
  ENG_TYPE(ZK_OfferVipMembership)
public:
  void Reflect(eng::Fields& fields) override;
  // Takes the canvas group and holds the pop-up out of the way of taps until it has set up.
  void Awake() override;
  void Start() override;

  void Show();
  void Hide();

  uint64_t CoinsReward = 0;
  int SkipersReward = 0;

  // Once per program run the opening is counted; once per run the pop-up opens by itself.
  static inline eng::RunWide<bool> _isFirstTry{true};
  static inline eng::RunWide<bool> _showed{false};

protected:
  void OnGranted() override;

private:
  eng::Routine OfferOnStart();
  void ShowKid();
  // The offer may interrupt the player only once the tutorial has taught the basics.
  static bool TutorialAllowsOffer();

  eng::Ref<eng::ui::Text> _coinsTitle;
  eng::Ref<eng::ui::Text> _skipersTitle;
  eng::Ref<eng::GameObject> _kidContainer; // holds the kid's 2D figure
  eng::Ref<eng::GameObject> _openButton;   // the button on the game screen that opens the pop-up
  eng::Ref<eng::ui::Image> _close;         // the close control, faded in late
  eng::Ref<eng::GameObject> _buy;          // the buy button, which pulses
  const ZK_Couple* _kid = nullptr;         // the membership's couple; null without one
  eng::Ref<eng::ui::CanvasGroup> _group;   // on the pop-up's own object
  eng::TweenHandle _closeFade;
  eng::TweenHandle _buyPulse;
  eng::Vec3 _buyScale{1.f, 1.f, 1.f}; // the buy button's authored scale
};
