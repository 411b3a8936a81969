#include "game/hud/CurrencyPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/base/Paths.h"
#include "game/core/GameMaster.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/ui/WindowManager.h"

#include <algorithm>
#include <string>

ENG_REGISTER_COMPONENT(ZK_CurrencyPanel);

namespace {

// The counter's number: the child named "Value", else its first text. An icon may carry a text of
// its own (the skipers' mark), which must not be overwritten by the balance.
eng::ui::Text* CounterText(eng::GameObject& view) {
  if (eng::Transform* value = view.GetTransform().Find("Value"))
    if (auto* text = value->Owner().GetComponent<eng::ui::Text>())
      return text;
  return view.GetComponentInChildren<eng::ui::Text>();
}

} // namespace

void ZK_CurrencyPanel::Reflect(eng::Fields& fields) {
  fields.Field("_showReceivingCurrency", _showReceivingCurrency);
  fields.Field("_coinsView", _coinsView);
  fields.Field("_skipersView", _skipersView);
  fields.Field("_shopButton", _shopButton);
}

void ZK_CurrencyPanel::Awake() {
  if (_coinsView) {
    _coinsViewText = CounterText(*_coinsView);
    _coinsRestScale = _coinsView->GetTransform().LocalScale();
  }
  if (_skipersView) {
    _skipersViewText = CounterText(*_skipersView);
    _skipersRestScale = _skipersView->GetTransform().LocalScale();
  }
  if (auto* shop = _shopButton ? _shopButton->GetComponent<eng::ui::Button>() : nullptr)
    shop->OnClick().Add([this] { OpenShop(); });
}

void ZK_CurrencyPanel::OnEnable() {
  // Routines end with the object; a window shown again starts its counters again.
  _coinsRefresh = StartRoutine(Refresh(Counter::Coins));
  if (_skipersShown)
    ShowSkipersView();
}

void ZK_CurrencyPanel::OnDisable() {
  _coinsRefresh = {};
  _skipersRefresh = {};
  // A window hidden mid-pulse comes back at its resting size.
  _coinsPulse.Kill();
  _skipersPulse.Kill();
  if (_coinsView)
    _coinsView->GetTransform().SetLocalScale(_coinsRestScale);
  if (_skipersView)
    _skipersView->GetTransform().SetLocalScale(_skipersRestScale);
}

void ZK_CurrencyPanel::ShowSkipersView() {
  _skipersShown = true;
  if (_skipersView)
    _skipersView->SetActive(true);
  if (!_skipersRefresh)
    _skipersRefresh = StartRoutine(Refresh(Counter::Skipers));
}

void ZK_CurrencyPanel::HideSkipersView() {
  _skipersShown = false;
  StopRoutine(_skipersRefresh);
  _skipersRefresh = {};
  if (_skipersView)
    _skipersView->SetActive(false);
}

void ZK_CurrencyPanel::OpenShop() {
  ZK_GameMaster::Report(std::string(ShopOpenedEvent));
  // The shop window belongs to a later layer; without its template the button only reports the tap.
  const std::string shop = std::string(Paths::WindowsFolder) + std::string(ShopWindow);
  if (!eng::Loader::TemplateExists(shop))
    return;
  if (ZK_WindowManager* windows = ZK_WindowManager::Instance())
    windows->ShowNamed(ShopWindow);
}

void ZK_CurrencyPanel::Pulse(eng::GameObject& view, const eng::Vec3& restScale, eng::TweenHandle& pulse) {
  // A pulse cut short must not leave the counter stuck at its grown size.
  pulse.Kill();
  view.GetTransform().SetLocalScale(restScale);
  eng::Sequence sequence = eng::Sequence::Create();
  sequence.Append(eng::Tween::Scale(view.GetTransform(), restScale * PulseScale, PulseHalfSeconds));
  sequence.Append(eng::Tween::Scale(view.GetTransform(), restScale, PulseHalfSeconds));
  sequence.SetTarget(&view);
  pulse = sequence;
}

eng::Routine ZK_CurrencyPanel::Refresh(Counter counter) {
  // One frame first, so the first text is written once the window is laid out.
  co_await eng::Wait::Frame();
  const bool coins = counter == Counter::Coins;
  eng::Ref<eng::GameObject>& view = coins ? _coinsView : _skipersView;
  eng::Ref<eng::ui::Text>& text = coins ? _coinsViewText : _skipersViewText;
  const eng::Vec3& restScale = coins ? _coinsRestScale : _skipersRestScale;
  eng::TweenHandle& pulse = coins ? _coinsPulse : _skipersPulse;
  if (!view)
    co_return;
  uint64_t shown = 0;
  for (;;) {
    const uint64_t balance = coins
                                 ? ZK_CoinsCurrency::Instance()->Get()
                                 : static_cast<uint64_t>(std::max(ZK_SkipersCurrency::Instance()->Get(), 0));
    if (_showReceivingCurrency && balance != shown && view) {
      Pulse(*view, restScale, pulse);
      shown = balance;
    }
    if (text)
      text->SetText(coins ? ZK_CoinsCurrency::ConvertToCutBack(balance) : std::to_string(balance));
    co_await eng::Wait::Seconds(RefreshSeconds);
  }
}
