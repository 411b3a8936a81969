/*
 * Links an upgrade to its button in both directions. Once the upgrade is found, the view
 * subscribes to its three signals and asks it to announce itself, so texts, usability and lock are
 * drawn from what the upgrade sends. A tap goes back as a purchase or as the coin offer, depending
 * on the flag stored by the last refresh. The lock is drawn by a single routine that each new
 * progress value replaces, and the farm is asked to unlock once the lock display has settled.
 */
#include "game/hud/improvements/ImprovementView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameMaster.h"
#include "game/economy/BounceImprovement.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/Improvement.h"
#include "game/economy/ImprovementScreens.h"
#include "game/economy/IncomeFarm.h"
#include "game/economy/IncomeImprovement.h"
#include "game/economy/PowerImprovement.h"
#include "game/economy/SkipersCurrency.h"
#include "game/services/AdsService.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_PowerImprovementView);
ENG_REGISTER_COMPONENT(ZK_BounceImprovementView);
ENG_REGISTER_COMPONENT(ZK_IncomeImprovementView);

namespace {

// Transparency of a button the tutorial holds.
constexpr float HeldAlpha = 0.5f;
// The line's animator speed while it moves, and once it rests.
constexpr float MovingLineSpeed = 1.f;
constexpr float RestingLineSpeed = 0.2f;

// Unset references are skipped, so a button without a lock panel needs no special case in the
// callers.
void Show(const eng::Ref<eng::GameObject>& object, bool visible) {
  if (object)
    object->SetActive(visible);
}

} // namespace

void ZK_ImprovementView::Reflect(eng::Fields& fields) {
  fields.Field("_group", _group);
  fields.Field("_basePanel", _basePanel);
  fields.Field("_lockPanel", _lockPanel);
  fields.Field("_lockLine", _lockLine);
  fields.Field("_stepView", _stepView);
  fields.Field("_costView", _costView);
  fields.Field("_rewardView", _rewardView);
  fields.Field("_improvePanel", _improvePanel);
  fields.Field("_rewardPanel", _rewardPanel);
  fields.Field("_adsIcon", _adsIcon);
  fields.Field("_skipersIcon", _skipersIcon);
  fields.Field("_isFastRefreshLockView", _isFastRefreshLockView);
}

void ZK_ImprovementView::Awake() {
  _button = Owner().GetComponent<eng::ui::Button>();
  if (_button)
    _button->OnClick().Add([this] { ButtonClick(); });
}

void ZK_ImprovementView::Start() { Attach(); }

// Retries every frame while no upgrade is held, which covers one that did not exist yet at Start;
// after that only the test remains.
void ZK_ImprovementView::Update() {
  if (!_improvement)
    Attach();
}

void ZK_ImprovementView::Attach() {
  ZK_Improvement* improvement = FindImprovement();
  _improvement = improvement;
  if (!improvement)
    return;
  improvement->ViewRefreshed.Subscribe(this, [this](int step, uint64_t cost, bool isAds, uint64_t reward) {
    RefreshView(step, cost, isAds, reward);
  });
  improvement->ActiveChanged.Subscribe(this, [this](bool active) { SetActive(active); });
  improvement->LockRefreshed.Subscribe(this, [this](float value) { RefreshLockViewSmoothly(value); });
  // Both calls come after the subscriptions, so that whatever they announce already reaches this
  // view; the other way round the button could keep its initial look.
  improvement->TryUnlock();
  improvement->RefreshView();
}

// Replaces the first "{0}" only: "POWER ({0})" with step 3 becomes "POWER (3)". A format without
// the mark comes back unchanged.
std::string ZK_ImprovementView::StepText(const char* format, int step) {
  std::string text = format;
  const size_t at = text.find("{0}");
  if (at != std::string::npos)
    text.replace(at, 3, std::to_string(step));
  return text;
}

// The stored isAds decides what the next tap does, so it has to change together with the panels.
// Both amounts are written whichever panel is visible.
void ZK_ImprovementView::RefreshView(int step, uint64_t cost, bool isAds, uint64_t reward) {
  _isAdsButton = isAds;
  if (_stepView)
    _stepView->SetText(StepText(StepFormat(), step));
  if (_costView)
    _costView->SetText(ZK_CoinsCurrency::ConvertToCutBack(cost));
  Show(_improvePanel, !isAds);
  Show(_rewardPanel, isAds);
  if (_rewardView)
    _rewardView->SetText(ZK_CoinsCurrency::ConvertToCutBack(reward));
  // The offer is always told with the skiper's mark: the ad is what a tap falls back to.
  Show(_adsIcon, false);
  Show(_skipersIcon, true);
}

// ShowOpen and ShowLocked write the same interactable flag, so the latest of the three calls
// decides whether taps work. The alpha is set only here.
void ZK_ImprovementView::SetActive(bool active) {
  if (!_group)
    return;
  _group->SetInteractable(active);
  _group->SetAlpha(active ? 1.f : HeldAlpha);
}

void ZK_ImprovementView::ButtonClick() {
  ZK_Improvement* improvement = _improvement.Get();
  if (!improvement)
    return;
  if (!_isAdsButton) {
    improvement->Improve(1);
    return;
  }
  // Priced when tapped: an ad that ends after a purchase still pays what was offered.
  const uint64_t reward = improvement->OfferReward();
  // A spent skiper settles the offer and no ad is requested; the ad is reached only when TrySpend
  // refuses.
  if (ZK_SkipersCurrency::Instance()->TrySpend(1)) {
    GiveReward(reward, true);
    improvement->RefreshView();
    return;
  }
  ZK_IAdsService* ads = ZK_GameMaster::Instance()->AdsService();
  if (!ads)
    return;
  // The ad may end after this view or its upgrade is gone, so the callback captures a reference
  // and the amount but not the view. GiveReward is static for the same reason: the coins are paid
  // either way, and only the refresh depends on the upgrade still being there.
  const eng::Ref<ZK_Improvement> held = improvement;
  ads->ShowReward(AdPlacement, [held, reward](bool success) {
    if (!success)
      return;
    GiveReward(reward, false);
    ZK_GameMaster::SendEvent("ZK_reward_get_coins");
    if (held)
      held->RefreshView();
  });
}

void ZK_ImprovementView::GiveReward(uint64_t coins, bool isSpendSkipers) {
  if (ZK_RewardPopUpScreen* popUp = eng::Services::Find<ZK_RewardPopUpScreen>()) {
    popUp->Show(coins, isSpendSkipers);
    return;
  }
  // Saved at once, shown once the delay is over, as the pop-up would hand them out.
  ZK_CoinsCurrency::Instance()->Add(coins, false, RewardPopUpSkiperDelay);
}

bool ZK_ImprovementView::IsLockShown() const { return _lockPanel && _lockPanel->ActiveSelf(); }

// Without a line the open height is reported, so LockRoutine skips the movement and shows the
// button open.
float ZK_ImprovementView::LockLineY() const {
  const auto* rect = _lockLine ? _lockLine->GetComponent<eng::ui::RectTransform>() : nullptr;
  return rect ? rect->AnchoredPosition().y : LockLineOpenY;
}

void ZK_ImprovementView::SetLockLineY(float y) {
  if (auto* rect = _lockLine ? _lockLine->GetComponent<eng::ui::RectTransform>() : nullptr)
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void ZK_ImprovementView::SetLockLineSpeed(float speed) {
  if (auto* animator = _lockLine ? _lockLine->GetComponent<eng::Animator>() : nullptr)
    animator->SetSpeed(speed);
}

void ZK_ImprovementView::ShowOpen() {
  if (_group)
    _group->SetInteractable(true);
  Show(_basePanel, true);
  Show(_lockPanel, false);
}

void ZK_ImprovementView::ShowLocked() {
  if (_group)
    _group->SetInteractable(false);
  Show(_basePanel, false);
  Show(_lockPanel, true);
}

void ZK_ImprovementView::TryUnlockFarm() {
  if (ZK_IncomeFarm* farm = eng::Services::Find<ZK_IncomeFarm>())
    farm->TryUnlockFarm();
}

// While the object is inactive the value is dropped and _unlockPersent stays as it was, so the
// upgrade has to send its progress again later.
void ZK_ImprovementView::RefreshLockViewSmoothly(float value) {
  if (!Owner().ActiveInHierarchy())
    return;
  // A routine still moving the line must end first, or two of them would set its height in turn.
  StopRoutine(_lockRoutine);
  _lockRoutine = {};
  // Open was already the last progress shown, so no routine is needed.
  if (value >= 1.f && _unlockPersent >= 1.f) {
    ShowOpen();
    TryUnlockFarm();
    return;
  }
  _unlockPersent = value;
  _lockRoutine = StartRoutine(LockRoutine(value));
}

// Shows the lock at this progress. A finished lock opens at once without moving the line;
// otherwise the line travels first, and the farm is asked to unlock only after it has arrived.
eng::Routine ZK_ImprovementView::LockRoutine(float value) {
  if (value >= 1.f) {
    ShowOpen();
    TryUnlockFarm();
    co_return;
  }
  if (LockLineY() > LockLineOpenY) {
    ShowLocked();
    // Progress 0 puts the line at 44, 0.25 at 0.75 * 88 - 44 = 22, and values near 1 close to -44.
    // The clamp keeps a negative progress from lifting it above 44.
    const float target = std::clamp(1.f - value, 0.f, 1.f) * LockLineSpan + LockLineOpenY;
    SetLockLineSpeed(MovingLineSpeed);
    if (!_isFastRefreshLockView) {
      // Starts from the present height, so a move that was cut short continues from where it
      // stopped. Halfway through the time, a line going from 44 to 22 stands at 33.
      const float from = LockLineY();
      for (float elapsed = 0.f; elapsed < LockLineSeconds;) {
        co_await eng::Wait::Frame();
        elapsed += eng::Time::RealDelta();
        SetLockLineY(from + (target - from) * std::min(elapsed / LockLineSeconds, 1.f));
      }
    }
    SetLockLineSpeed(RestingLineSpeed);
    _isFastRefreshLockView = false;
    // Serves the first display, which skips the loop, and otherwise leaves the line exactly on its
    // target.
    SetLockLineY(target);
  }
  // The exact comparison holds for a line already resting at the open height and for a missing
  // line, which LockLineY reports with the same constant.
  if (LockLineY() == LockLineOpenY)
    ShowOpen();
  TryUnlockFarm();
}

ZK_Improvement* ZK_PowerImprovementView::FindImprovement() const { return ZK_PowerImprovement::Instance(); }
ZK_Improvement* ZK_BounceImprovementView::FindImprovement() const { return ZK_BounceImprovement::Instance(); }
ZK_Improvement* ZK_IncomeImprovementView::FindImprovement() const { return ZK_IncomeImprovement::Instance(); }

// The base only starts the movement, so the upgrade is refreshed without waiting for the line, and
// also when the base ignored the value because the object is inactive.
void ZK_IncomeImprovementView::RefreshLockViewSmoothly(float value) {
  ZK_ImprovementView::RefreshLockViewSmoothly(value);
  if (ZK_Improvement* improvement = Improvement())
    improvement->RefreshView();
}
