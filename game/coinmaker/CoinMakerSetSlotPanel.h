#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/coinmaker/KidRaritySlot.h"

#include <array>
#include <memory>
#include <vector>

namespace eng {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace eng
class ZK_Couple;
class ZK_Couples;
class ZK_CurrencyPanel;
class ZK_CoinMakerSetSlotPanelSlot;
class ZK_KidRaritySlot;

// The coin maker's full-screen panel: every kid of the game in a list (the player's own first,
// rarest first, then a place for each kid still to be made), the three slots, the hourly earning
// and the income level. The player picks a kid and taps a slot to put it there; a tap on a slot
// with nothing picked empties it. It waits transparent in the game scene until opened.
class ZK_CoinMakerSetSlotPanel : public eng::Component {
  ENG_TYPE(ZK_CoinMakerSetSlotPanel)
public:
  // Where the two moving parts stand, in canvas units from the top of the column, and how long
  // they take to get there.
  static constexpr float UpperShownY = -543.f;
  static constexpr float UpperHiddenY = 957.f;
  static constexpr float BottomShownY = -1445.f;
  static constexpr float BottomHiddenY = -3200.f;
  static constexpr float MoveSeconds = 0.3f;
  // The list appears this many cards at a time, a batch every this many seconds of real time.
  static constexpr int CardsPerBatch = 4;
  static constexpr float BatchSeconds = 0.2f;
  // A picked card flies into its slot this long, growing to this size.
  static constexpr float FlightSeconds = 0.35f;
  static constexpr float FlightScale = 1.188f;
  static constexpr const char* OpenedEvent = "ZK_coin_maker_opened";

  // Each panel slot checks its lock; one shows its highlight; all hide it.
  eng::Event<> Showed;
  eng::Event<> KidSlotSelected;
  eng::Event<> KidSlotDeselected;

  void Reflect(eng::Fields& fields) override;
  // Closed at once (transparent, no taps); finds the currency panel.
  void Awake() override;
  // Follows the farm's multiplier and slots for the earning text.
  void Start() override;

  // Opens the panel and builds the list.
  void Activate();
  // The close button.
  void Close();
  void Show();
  void Hide();

  // The picked kid: shown over the list, its card popping in.
  void ShowSelectedCouple(const ZK_Couple& couple);
  // The picked card flies into the target slot, which then shows the kid.
  void MoveSelectedCoupleToSlot(ZK_CoinMakerSetSlotPanelSlot& target, const ZK_Couple& couple);
  void HideSelectedCouple();
  // The list's cards whose kid is in no slot bounce, to say "pick one of these".
  void ShowBounceAllSlotsEffect();

  // The list card shown for the kid in a slot (1..3): the one before loses its marks, the new one
  // (which may be null) takes them.
  void RememberKidInSlot(int slot, ZK_KidRaritySlot* item);
  // The slot holds no kid any more: its list card loses its marks.
  void ForgetKidInSlot(int slot);
  ZK_KidRaritySlot* KidInListForSlot(int slot) const;

  // State.
  const ZK_Couple* SelectedCouple = nullptr; // in the couples list, which outlives the scene
  eng::Ref<ZK_KidRaritySlot> SelectedKidInListCouple;
  // The picked card is on its way to a slot.
  bool CardInFlight() const { return _cardInFlight; }
  bool IsOpen() const;

  // What the panel shows, for tests and the built-in player.
  eng::GameObject* ListContainer() const { return _container.Get(); }
  const std::vector<eng::Ref<ZK_KidRaritySlot>>& UsedSlots() const { return _usedSlots; }
  eng::GameObject* SelectedKid() const { return _selectedKid.Get(); }
  ZK_KidRaritySlot* SelectedKidRaritySlot() const { return _selectedKidRaritySlot.Get(); }
  const std::string& QuantityShown() const;
  const std::string& MaxQuantityShown() const;
  const std::string& EarningShown() const;
  const std::string& LevelShown() const;
  eng::ui::Button* CloseButton() const { return _closeButton.Get(); }

private:
  eng::Routine FillList(std::vector<const ZK_Couple*> owned, int quantity, int maximum);
  // Marks the card if its kid sits in one of the farm's slots (the first that matches).
  void MarkIfInSlot(ZK_KidRaritySlot& item);
  void RefreshEarning();
  void AttachCurrencyPanel();
  void DetachCurrencyPanel();
  std::shared_ptr<ZK_Couples> Couples() const;
  void SetPanelY(const eng::Ref<eng::GameObject>& part, float y) const;
  void SetBackFadeAlpha(float alpha) const;
  void SetOpen(bool open) const;

  // Authored.
  std::shared_ptr<ZK_Couples> _couples; // empty: the running game's list
  eng::Ref<eng::GameObject> _container; // the list's parent
  eng::ResourcePath _kidRaritySlotTemplate;
  eng::Ref<eng::ui::Text> _maxQuantity; // "/<all kids>"
  eng::Ref<eng::ui::Text> _quantity;    // owned kids
  eng::Ref<eng::GameObject> _selectedKid;
  eng::Ref<ZK_KidRaritySlot> _selectedKidRaritySlot;
  eng::Ref<eng::ui::Text> _earning; // "+<coins>\1h"
  eng::Ref<eng::GameObject> _upperPanel;
  eng::Ref<eng::GameObject> _bottomPanel;
  eng::Ref<eng::ui::Image> _backFade;
  eng::Ref<eng::ui::Text> _level;
  eng::Ref<eng::ui::CanvasGroup> _buttonCanvasGroup;
  eng::Ref<eng::ui::Button> _closeButton;

  // Run-time.
  eng::Ref<eng::GameObject> _currencyPanelParent;     // where the currency panel goes back to
  eng::Ref<ZK_CurrencyPanel> _currencyPanel;          // the game window's, found on creation or opening
  std::vector<eng::Ref<ZK_KidRaritySlot>> _usedSlots; // the list's cards of owned kids
  std::array<eng::Ref<ZK_KidRaritySlot>, 3> _kidInListForSlot;
  eng::Ref<eng::ui::CanvasGroup> _group;
  eng::RoutineId _fillRoutine{};
  bool _cardInFlight = false;
};
