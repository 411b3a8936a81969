/*
 * Opens the shop window on a click and bounces when the ad service reports that ads are still
 * loading. Start puts its own callback in the service's single notice slot, wrapping the earlier
 * one, and OnDestroy puts the earlier one back. OpenShop reports the event and plays the sound
 * before it looks for the window, so both happen even when no window can be shown.
 */
#include "game/shop/ShopButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/GameMaster.h"
#include "game/services/AdsService.h"
#include "game/shop/WindowShop.h"
#include "game/ui/AudioManager.h"
#include "game/ui/WindowManager.h"

#include <string>

ENG_REGISTER_COMPONENT(ZK_ShopButton);

namespace {

// Each pulse grows and shrinks for 0.125 s apiece, so three pulses last 3 * 2 * 0.125 = 0.75 s.
constexpr int BouncePulses = 3;
constexpr float BounceScale = 1.1f;
constexpr float BounceHalfSeconds = 0.125f;

} // namespace

void ZK_ShopButton::Reflect(eng::Fields& fields) {
  fields.Field("_showBounceEffect", _showBounceEffect);
  fields.Field("_entryPoint", _entryPoint);
}

void ZK_ShopButton::Awake() {
  _startScale = Owner().GetTransform().LocalScale();
  if (auto* button = Owner().GetComponent<eng::ui::Button>())
    button->OnClick().Add([self = eng::Ref<ZK_ShopButton>(this)] {
      if (self)
        self->OpenShop(self->_entryPoint);
    });
}

void ZK_ShopButton::Start() {
  ZK_IAdsService* ads = ZK_GameMaster::HasInstance() ? ZK_GameMaster::Instance()->AdsService() : nullptr;
  if (!ads)
    return;
  // The notice has one slot: the one before keeps being heard while this button lives.
  _noticeBefore = ads->AdsStillLoading;
  _joinedNotice = true;
  // The earlier notice is captured by value and called first, and the Ref check covers a call that
  // comes after this button is gone.
  ads->AdsStillLoading = [self = eng::Ref<ZK_ShopButton>(this), before = _noticeBefore] {
    if (before)
      before();
    if (self)
      self->ShowBounceEffect();
  };
}

void ZK_ShopButton::OnDestroy() {
  // Without the joined flag, a button that found no ad service in Start would overwrite the slot
  // with its empty callback.
  if (!_joinedNotice || !ZK_GameMaster::HasInstance())
    return;
  if (ZK_IAdsService* ads = ZK_GameMaster::Instance()->AdsService())
    ads->AdsStillLoading = _noticeBefore;
}

void ZK_ShopButton::OpenShop(int entryPoint) {
  // Entry point 3 reports "ZK_shop_opened_after_ads_button"; other values report the plain name.
  const std::string event =
      entryPoint == AdsButtonEntryPoint ? std::string(OpenedEvent) + "_after_ads_button" : OpenedEvent;
  ZK_GameMaster::Report(event);
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot("BuildClick");
  ZK_WindowManager* windows = ZK_WindowManager::Instance();
  ZK_WindowShop* shop = windows ? windows->Show<ZK_WindowShop>() : nullptr;
  if (!shop)
    return;
  if (entryPoint == 0)
    shop->ShowSlots();
  shop->ScrollTo(entryPoint);
}

void ZK_ShopButton::ShowBounceEffect() {
  if (!_showBounceEffect)
    return;
  // A notice can arrive in mid-bounce. Stopping the old sequence and restoring the start scale
  // makes the new one begin from the true size.
  _bounce.Kill();
  eng::Transform& transform = Owner().GetTransform();
  transform.SetLocalScale(_startScale);
  eng::Sequence pulses = eng::Sequence::Create();
  for (int i = 0; i < BouncePulses; ++i) {
    pulses.Append(eng::Tween::Scale(transform, _startScale * BounceScale, BounceHalfSeconds)
                      .SetEase(eng::Ease::InOutSine));
    pulses.Append(eng::Tween::Scale(transform, _startScale, BounceHalfSeconds).SetEase(eng::Ease::InOutSine));
  }
  pulses.SetTarget(&Owner());
  _bounce = pulses;
}
