#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/coinmaker/KidRarityBackPanelView.h"

#include <vector>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng
class ZK_Couple;
class ZK_CoinMakerSetSlotPanel;
class ZK_KidRarityBackPanelView;

// A kid card: the kid's figure on its rarity's background with what it pays. The slot panel's list
// is made of them (a card per kid, a placeholder for each kid not yet made), and so are the picked
// kid and the kid shown inside each panel slot. A list card can be tapped to pick its kid unless
// the kid already sits in a slot.
class ZK_KidRaritySlot : public eng::Component {
  ENG_TYPE(ZK_KidRaritySlot)
public:
  void Reflect(eng::Fields& fields) override;
  // Finds the back panel among the children and binds the button.
  void Awake() override;
  // Follows the farm's multiplier.
  void Start() override;

  // Dresses the card for the couple's kid: rarity background (with or without its title), figure,
  // payout. clickOff disables the card's button (cards inside slots take no taps).
  void Init(const ZK_Couple& couple, bool showTitle, bool clickOff);
  // The card's button (list cards): picks this kid on the panel.
  void ClickOnSlot();
  // The kid sits in slot `slot` (used) or in none: its marks show and its button stops taking taps.
  void SetKidUsed(bool used, int slot);
  // Destroys the kid figure.
  void ClearContainer();

  // The kid is in a slot; the card was dressed for a kid.
  bool IsUsed = false;
  bool IsInit = false;
  // The panel a list card picks its kid on; empty for the other cards.
  eng::Ref<ZK_CoinMakerSetSlotPanel> CoinMakerSetSlotPanel;

  const ZK_Couple* Couple() const { return _couple; }
  // The slot holding the kid, -1 while in none.
  int SlotId() const { return _slotId; }
  eng::ui::Button* Button() const { return _button.Get(); }
  eng::GameObject* Container() const { return _container.Get(); }
  eng::GameObject* EmptySlot() const { return _emptySlot.Get(); }
  ZK_KidRarityBackPanelView* BackPanelView() const { return _backPanelView.Get(); }
  const std::vector<eng::Ref<eng::GameObject>>& SlotUsedElements() const { return _slotUsedElements; }
  const std::string& IncomeShown() const;

private:
  void RefreshIncome(float multiplier);

  eng::Ref<eng::GameObject> _emptySlot; // the placeholder of a kid not yet made; hidden by Init
  eng::Ref<eng::GameObject> _container; // where the 2D figure is made
  eng::Ref<eng::ui::Text> _income;      // "+<coins>" per payout
  eng::Ref<eng::ui::Button> _button;
  std::vector<eng::Ref<eng::GameObject>> _slotUsedElements; // shown while the kid is in a slot
  eng::Ref<ZK_KidRarityBackPanelView> _backPanelView;       // found in the children on creation
  const ZK_Couple* _couple = nullptr;                       // in the couples list, which outlives the scene
  int _slotId = -1;
};
