/*
 * Drives the new kid card from hidden to collected. Awake hides the parts and wires the collect
 * button to Close, Init then fills in one couple's panel, income and figure, and Show plays the
 * opening and unlocks the button at its end. Close raises Closed and destroys the card's object,
 * so the owner has to subscribe before the player can tap.
 */
#include "game/meta/cutscene/NewBabyView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsCurrency.h"
#include "game/meta/couples/Couple.h"
#include "game/ui/AudioManager.h"

#include <algorithm>
#include <cstdint>

ENG_REGISTER_COMPONENT(ZK_NewBabyView);

namespace {

// The farm's income upgrade multiplies every kid's income; until the farm exists nothing has been
// bought, and a multiplier of 0 (never upgraded) counts as 1.
constexpr float IncomeMultiplier = 0.f;

} // namespace

void ZK_NewBabyView::Reflect(eng::Fields& fields) {
  fields.Field("_income", _income);
  fields.Field("_container", _container);
  fields.Field("_mainPanel", _mainPanel);
  fields.Field("_collectGroup", _collectGroup);
  fields.Field("_backPanel", _backPanel);
  fields.Field("_rarityPanels", _rarityPanels);
}

void ZK_NewBabyView::Awake() {
  if (_collectGroup) {
    _collectGroup->SetAlpha(0.f);
    // A tap on the still invisible button would skip the reveal; the button says so too, for
    // whoever reads its flag (the built-in player).
    _collectGroup->SetInteractable(false);
    if (auto* button = _collectGroup->Owner().GetComponent<eng::ui::Button>()) {
      button->SetInteractable(false);
      button->OnClick().Add([this] { Close(); });
    }
  }
  if (_mainPanel)
    _mainPanel->GetTransform().SetLocalScale(eng::Vec3(0.f));
  if (_backPanel) {
    eng::Color color = _backPanel->GetColor();
    color.a = 0.f;
    _backPanel->SetColor(color);
  }
}

eng::GameObject* ZK_NewBabyView::RarityPanel(int index) const {
  // An index past the authored panels gives null, so a rarity without a panel (Ultra is 5, while
  // five panels end at 4) shows none and does not read out of range.
  if (index < 0 || static_cast<size_t>(index) >= _rarityPanels.size())
    return nullptr;
  return _rarityPanels[static_cast<size_t>(index)].Get();
}

const std::string& ZK_NewBabyView::IncomeShown() const {
  static const std::string none;
  return _income ? _income->GetText() : none;
}

std::string ZK_NewBabyView::IncomeText(ZK_RarityType rarity) {
  // The larger of 1 and the multiplier is used, so the 0 above becomes 1 and leaves the income
  // unscaled.
  const float multiplier = std::max(1.f, IncomeMultiplier);
  const float income = static_cast<float>(ZK_Couple::GetIncomeForRarity(rarity));
  const float gap = ZK_Couple::GapForRarity(rarity);
  // Income is paid once per gap of seconds, so an hour holds 3600 / gap payments: 10 coins every 5
  // seconds would be 10 * 3600 / 5 = 7200. The cast below drops any fraction of a coin.
  const float perHour = multiplier * income * 3600.f / gap;
  const uint64_t whole = perHour > 0.f ? static_cast<uint64_t>(perHour) : 0;
  return "+" + ZK_CoinsCurrency::ConvertToCutBack(whole) + "\\1h";
}

void ZK_NewBabyView::Init(const ZK_Couple& couple) {
  const int rarity = static_cast<int>(couple.Rarity());
  // Panel 0 goes off before the chosen one goes on. For a Usual kid both are the same panel, so
  // the reverse order would leave it hidden.
  if (eng::GameObject* first = RarityPanel(0))
    first->SetActive(false);
  _light = eng::Ref<eng::GameObject>();
  if (eng::GameObject* panel = RarityPanel(rarity)) {
    panel->SetActive(true);
    if (eng::Transform* light = panel->GetTransform().Find("Light")) {
      _light = eng::Ref<eng::GameObject>(&light->Owner());
      // A full turn ends at the angle it began with, so Beyond360 is needed for the light to
      // travel all 360 degrees. Linear easing keeps the endless loop from slowing at each restart.
      const eng::Vec3 turned = light->LocalEulerAngles() + eng::Vec3(0.f, 0.f, -360.f);
      eng::Tween::RotateLocal(*light, turned, LightTurnSeconds, eng::RotateMode::Beyond360)
          .SetEase(eng::Ease::Linear)
          .SetLoops(-1)
          .SetClock(eng::TweenClock::Real);
    }
  }
  if (_income)
    _income->SetText(IncomeText(couple.Rarity()));
  const std::string figure = couple.GetChild2D();
  if (_container && !figure.empty())
    eng::Loader::Instantiate(figure, &_container->GetTransform());
}

void ZK_NewBabyView::Show() {
  eng::Sequence sequence = eng::Sequence::Create();
  if (_backPanel) {
    eng::ui::Image* back = _backPanel.Get();
    sequence.Join(eng::Tween::Fade([back] { return back->GetColor(); },
                                   [back](const eng::Color& c) { back->SetColor(c); }, BackAlpha, PopSeconds)
                      .SetTarget(&back->Owner()));
  }
  if (_mainPanel)
    sequence.Join(eng::Tween::Scale(_mainPanel->GetTransform(), eng::Vec3(1.f), PopSeconds)
                      .SetEase(eng::Ease::OutBack));
  // The pause starts once the joined pop is over: 0.5 s of pop, 0.25 s of pause and 0.25 s of fade
  // make the button tappable after about one second.
  sequence.AppendInterval(CollectDelaySeconds);
  if (_collectGroup) {
    eng::ui::CanvasGroup* group = _collectGroup.Get();
    sequence.Append(eng::Tween::To([group] { return group->Alpha(); },
                                   [group](float a) { group->SetAlpha(a); }, 1.f, CollectFadeSeconds)
                        .SetTarget(&group->Owner()));
    sequence.AppendCallback([group] {
      group->SetInteractable(true);
      if (auto* button = group->Owner().GetComponent<eng::ui::Button>())
        button->SetInteractable(true);
    });
  }
  sequence.SetTarget(&Owner());
}

void ZK_NewBabyView::Close() {
  if (_closed)
    return;
  // Set before Closed is raised, so a subscriber that calls Close again, or a second tap, cannot
  // raise it twice.
  _closed = true;
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot("ButtonClick");
  Closed.Invoke();
  eng::Engine::Destroy(&Owner());
}
