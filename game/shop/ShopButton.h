#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

// A button that opens the shop, from a given entry point: 0 reveals the rows, above 1 scrolls to
// the no-ads section (3 is the ads button's way in). It bounces to draw the eye whenever a
// rewarded ad is asked for and none is ready.
class ZK_ShopButton : public eng::Component {
  ENG_TYPE(ZK_ShopButton)
public:
  void Reflect(eng::Fields& fields) override;
  // Takes the start scale and listens to the button on the same object.
  void Awake() override;
  // Joins the ad service's "still loading" notice.
  void Start() override;
  // Hands the notice back to whoever held it before.
  void OnDestroy() override;

  void OpenShop(int entryPoint);
  void ShowBounceEffect();

  static constexpr int AdsButtonEntryPoint = 3;
  static constexpr const char* OpenedEvent = "ZK_shop_opened";

private:
  bool _showBounceEffect = false;
  int _entryPoint = 0; // passed to OpenShop by the button
  eng::Vec3 _startScale{1.f, 1.f, 1.f};
  eng::TweenHandle _bounce;
  std::function<void()> _noticeBefore; // the ad service's notice before this button joined it
  bool _joinedNotice = false;
};
