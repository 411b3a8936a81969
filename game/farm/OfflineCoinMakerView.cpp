/*
 * Takes the pop-up from a pending amount to a payment. The amount arrives through the farm's
 * IncomeAccrued event, or from the save at start and on enabling, and Show puts it on screen. Both
 * buttons end in Pay, which credits the wallet, clears the save and closes. The flag _shown lets
 * an amount be paid only while it is on show, and the counter _showing ties an ad's late outcome
 * to the opening it was asked for.
 */
#include "game/farm/OfflineCoinMakerView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameMaster.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/farm/CoinMath.h"
#include "game/farm/OfflineCoinMakerFarm.h"
#include "game/services/AdsService.h"
#include "game/ui/AudioManager.h"

ENG_REGISTER_COMPONENT(ZK_OfflineCoinMakerView);

namespace {

void PlayClip(const char* clip) {
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot(clip);
}

} // namespace

void ZK_OfflineCoinMakerView::Reflect(eng::Fields& fields) {
  fields.Field("_incomeView", _incomeView);
  fields.Field("_light", _light);
  fields.Field("_adsIcon", _adsIcon);
  fields.Field("_skipersIcon", _skipersIcon);
  fields.Field("_okButton", _okButton);
  fields.Field("_doubleButton", _doubleButton);
}

void ZK_OfflineCoinMakerView::Awake() {
  // The click handlers hold a Ref and test it first, so a click that comes after the pop-up was
  // destroyed does nothing.
  const eng::Ref<ZK_OfflineCoinMakerView> self(this);
  if (eng::ui::Button* ok = _okButton.Get())
    ok->OnClick().Add([self] {
      if (self)
        self->OkButtonClick();
    });
  if (eng::ui::Button* twice = _doubleButton.Get())
    twice->OnClick().Add([self] {
      if (self)
        self->GetDoubleCoins();
    });
  SetOpen(false);
  Listen();
}

void ZK_OfflineCoinMakerView::Start() {
  if (eng::GameObject* light = _light.Get()) {
    eng::Transform& transform = light->GetTransform();
    // Each loop ends on the angle it began with and the linear ease keeps the speed even, so the
    // repeats join without a jerk: 360 degrees in 20 s is 18 degrees a second.
    eng::Tween::RotateLocal(transform, transform.LocalEulerAngles() + eng::Vec3(0.f, 0.f, -360.f),
                            LightTurnSeconds, eng::RotateMode::Beyond360)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1)
        .SetClock(eng::TweenClock::Real);
  }
  ShowPending();
}

// Also after the pop-up was switched off: an amount announced meanwhile waits in the save.
void ZK_OfflineCoinMakerView::OnEnable() { ShowPending(); }

void ZK_OfflineCoinMakerView::ShowPending() {
  // An amount a kill (or a switched-off pop-up) left unpaid comes back.
  if (!_shown)
    if (const uint64_t pending = ZK_OfflineCoinMakerFarm::PendingIncome(); pending > 0)
      Show(pending);
}

void ZK_OfflineCoinMakerView::Listen() {
  if (_offlineIncome)
    return;
  ZK_OfflineCoinMakerFarm* offline = ZK_OfflineCoinMakerFarm::Instance();
  if (!offline)
    return;
  _offlineIncome = offline;
  // Heard only while the pop-up is enabled.
  offline->IncomeAccrued.Subscribe(this, [this](uint64_t amount) { Show(amount); });
}

// The amount replaces the one on show and is not added to it, because the event already carries
// everything still to pay. Opening again also raises _showing, which voids an ad asked for
// earlier.
void ZK_OfflineCoinMakerView::Show(uint64_t amount) {
  if (eng::GameObject* ads = _adsIcon.Get())
    ads->SetActive(false);
  if (eng::GameObject* skipers = _skipersIcon.Get())
    skipers->SetActive(true);
  PlayClip("QV_CoinButton_x3");
  _income = amount;
  if (eng::ui::Text* text = _incomeView.Get())
    text->SetText("+" + ZK_CoinsCurrency::ConvertToCutBack(amount));
  SetOpen(true);
}

void ZK_OfflineCoinMakerView::OkButtonClick() {
  if (_shown)
    Pay(_income, "QV_CoinButton");
}

void ZK_OfflineCoinMakerView::GetDoubleCoins() {
  if (!_shown)
    return;
  // For 120 coins, a spent skiper or a rewarded ad pays 240, while a missing ads service or a
  // failed ad pays the plain 120.
  const uint64_t twice = coin_math::SaturatingMul(_income, 2);
  if (ZK_SkipersCurrency::Instance()->TrySpend(1)) {
    Pay(twice, "QV_CoinButton_x3");
    return;
  }
  ZK_IAdsService* ads = ZK_GameMaster::Instance()->AdsService();
  if (!ads) {
    Pay(_income, "QV_CoinButton");
    return;
  }
  const eng::Ref<ZK_OfflineCoinMakerView> self(this);
  // The outcome may come at once (nothing to show) or after the ad; an ad closed before its reward
  // reports nothing and leaves the pop-up open with both buttons.
  ads->ShowReward(DoublePlacement, [self, twice, showing = _showing](bool rewarded) {
    // Closing in Awake makes _showing 1 and the first Show makes it 2. If OK pays while the ad
    // runs, closing makes it 3, and the reward asked for at 2 is dropped.
    if (!self || !self->_shown || self->_showing != showing)
      return;
    if (rewarded)
      self->Pay(twice, "QV_CoinButton_x3");
    else
      self->Pay(self->_income, "QV_CoinButton");
  });
}

void ZK_OfflineCoinMakerView::Pay(uint64_t coins, const char* clip) {
  PlayClip(clip);
  // The wallet saves the coins before the pop-up's amount leaves the save.
  ZK_CoinsCurrency::Instance()->Add(coins, false);
  ZK_OfflineCoinMakerFarm::ClearPendingIncome();
  _income = 0;
  SetOpen(false);
}

void ZK_OfflineCoinMakerView::SetOpen(bool open) {
  _shown = open;
  ++_showing;
  if (auto* group = Owner().GetComponent<eng::ui::CanvasGroup>()) {
    group->SetAlpha(open ? 1.f : 0.f);
    group->SetInteractable(open);
    group->SetBlocksRaycasts(open);
  }
}
