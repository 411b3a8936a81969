/*
 * Dresses a kid card and handles its taps. Init stores the couple, sets the background, makes the
 * figure and writes the payout, and later multiplier changes rewrite only the payout. A tap hands
 * the couple and this card to the slot panel, unless SetKidUsed has marked the kid as placed.
 */
#include "game/coinmaker/KidRaritySlot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/coinmaker/CoinMakerSetSlotPanel.h"
#include "game/coinmaker/CoinMakerText.h"
#include "game/coinmaker/KidRarityBackPanelView.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/meta/couples/Couple.h"
#include "game/ui/AudioManager.h"

ENG_REGISTER_COMPONENT(ZK_KidRaritySlot);

void ZK_KidRaritySlot::Reflect(eng::Fields& fields) {
  fields.Field("_emptySlot", _emptySlot);
  fields.Field("_container", _container);
  fields.Field("_income", _income);
  fields.Field("_button", _button);
  fields.Field("_slotUsedElements", _slotUsedElements);
}

void ZK_KidRaritySlot::Awake() {
  _backPanelView =
      eng::Ref<ZK_KidRarityBackPanelView>(Owner().GetComponentInChildren<ZK_KidRarityBackPanelView>(true));
  if (_button)
    _button->OnClick().Add([this] { ClickOnSlot(); });
}

void ZK_KidRaritySlot::Start() {
  if (ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance())
    farm->MultiplierChanged.Subscribe(this, [this](float multiplier) {
      // A placeholder has no couple to work a payout out from, so it ignores multiplier changes.
      if (IsInit)
        RefreshIncome(multiplier);
    });
}

const std::string& ZK_KidRaritySlot::IncomeShown() const {
  static const std::string none;
  return _income ? _income->GetText() : none;
}

// The card keeps a pointer to the couple, which therefore has to outlive it. Init adds a figure
// without removing an earlier one, so call ClearContainer before dressing the same card again.
void ZK_KidRaritySlot::Init(const ZK_Couple& couple, bool showTitle, bool clickOff) {
  _couple = &couple;
  IsInit = true;
  if (_emptySlot)
    _emptySlot->SetActive(false);
  // The payout pill belongs to a made kid; a placeholder shows none.
  if (_income)
    if (eng::Transform* pill = _income->GetTransform().Parent())
      pill->Owner().SetActive(true);
  // Covers a card that is dressed before Awake has looked for its back panel.
  if (!_backPanelView)
    _backPanelView =
        eng::Ref<ZK_KidRarityBackPanelView>(Owner().GetComponentInChildren<ZK_KidRarityBackPanelView>(true));
  if (_backPanelView)
    _backPanelView->SetRarity(couple.Rarity(), showTitle);
  const std::string figure = couple.GetChild2D();
  if (_container && !figure.empty())
    eng::Loader::Instantiate(figure, &_container->GetTransform());
  // Written at once, because the subscription made in Start brings only later changes.
  RefreshIncome(coinmaker::PayoutMultiplier());
  if (clickOff) {
    // This takes the first button found in the card's hierarchy, not the _button field.
    if (auto* button = Owner().GetComponentInChildren<eng::ui::Button>(true))
      button->SetInteractable(false);
    // A card that takes no taps lets them through to what it lies on (a panel slot).
    if (auto* face = Owner().GetComponent<eng::ui::Image>())
      face->SetRaycastTarget(false);
  }
}

void ZK_KidRaritySlot::RefreshIncome(float multiplier) {
  // The payout comes from the kid's rarity, not from a farm slot, so cards of kids outside the
  // farm show one too.
  if (_income && _couple)
    _income->SetText(coinmaker::PayoutText(ZK_Couple::GetIncomeForRarity(_couple->Rarity()), multiplier));
}

void ZK_KidRaritySlot::ClickOnSlot() {
  ZK_CoinMakerSetSlotPanel* panel = CoinMakerSetSlotPanel.Get();
  // Cards without a panel, such as those inside slots, and placeholders without a couple stop
  // here.
  if (!panel || !_couple || IsUsed)
    return;
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot("QV_kid_PickUp");
  panel->ShowSelectedCouple(*_couple);
  panel->SelectedKidInListCouple = eng::Ref<ZK_KidRaritySlot>(this);
}

void ZK_KidRaritySlot::SetKidUsed(bool used, int slot) {
  IsUsed = used;
  if (_button)
    _button->SetInteractable(!used);
  // The slot number counts only while the kid is used: SetKidUsed(false, 2) still stores -1.
  _slotId = used ? slot : -1;
  for (const eng::Ref<eng::GameObject>& element : _slotUsedElements)
    if (element)
      element->SetActive(used);
}

// Only the figure goes; the couple and IsInit stay, so the payout text still follows the
// multiplier. The child list is copied because destroying changes it.
void ZK_KidRaritySlot::ClearContainer() {
  if (!_container)
    return;
  for (eng::Transform* child : std::vector<eng::Transform*>(_container->GetTransform().Children()))
    eng::Engine::DestroyImmediate(&child->Owner());
}
