#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/economy/IncomeImprovement.h"

#include <cstdint>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace eng
class ZK_Couple;
class ZK_CoinMakerFarm;
class ZK_IncomeFarm;
class ZK_CoinMakerSetSlotPanel;
class ZK_KidRaritySlot;

// One of the coin maker's three slots on the slot panel: empty, holding a kid (its card and its
// payout progress) or locked. Slot 2 opens at income step 20; slot 3 opens for three hours of wall
// clock at a time, bought with one skiper or a rewarded ad, and counts its time down.
class ZK_CoinMakerSetSlotPanelSlot : public eng::Component {
  ENG_TYPE(ZK_CoinMakerSetSlotPanelSlot)
public:
  enum class SlotType { Empty = 0, Fill = 1, Lock = 2 };

  // The income step from which slot 2 opens.
  static constexpr int SecondSlotStep = ZK_IncomeImprovement::SecondFarmSlotStep;
  // The rewarded ad's placement for opening slot 3.
  static constexpr const char* UnlockAdPlacement = "unlock_slot_on_3_hours";

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  // Takes the farm; one frame later subscribes to the panel and settles the lock (see SettleStart).
  void Start() override;
  void Update() override;

  // The slot's button: with a kid picked puts it in, with none empties the slot.
  void ClickOnSlot();
  // Slot 3's unlock button; the argument is not used.
  void UnlockSlotOn3Hours(int ignored = 0);
  // Shows the couple's card in the slot (Fill), or none (Empty).
  void Fill(const ZK_Couple* couple);
  // The frame that asks to drop a kid here; never on a locked slot.
  void ShowHighlightEmptySlot();
  void HideHighlightEmptySlot();
  // Slot 2 follows the income step (and tells the farm); every slot shows its lock.
  void CheckLock();

  int Id() const { return _id; }
  bool IsLock() const { return _isLock; }
  SlotType Type() const { return _slotType; }
  // Wall-clock seconds slot 3 was opened at; -1 until its start.
  double UnlockSlotStartTime() const { return _unlockSlotStartTime; }
  ZK_KidRaritySlot* Card() const;
  eng::GameObject* Highlight() const { return _highlight.Get(); }
  eng::GameObject* LockObject() const { return _lock.Get(); }
  eng::GameObject* FillObject() const { return _fill.Get(); }
  eng::ui::Image* Line() const { return _line.Get(); }
  const std::string& CountdownShown() const;
  eng::ui::Button* UnlockButton() const { return _unlockButton.Get(); }

private:
  eng::Routine SettleStart();
  void Lock();
  void Unlock();
  // Slot 3's window is over: it closes, empties and forgets when it was opened.
  void CloseWindow();
  void OpenWindow();
  // Slot 3's price marks: the skiper while one can be spent, else the ad.
  void RefreshUnlockMarks();
  // An open slot shows the farm's kid; the panel opening catches up with a farm that changed
  // while it was closed (or restored its kids after this slot started).
  void ShowFarmKid();
  void PlaySound(const char* clip) const;

  eng::Ref<ZK_CoinMakerSetSlotPanel> _coinMakerSetSlotPanel;
  eng::ResourcePath _kidRaritySlotTemplate; // the card shown in the slot
  int _id = 1;                              // 1, 2 or 3
  bool _isLock = false;                     // authored start; slots 2 and 3 work theirs out
  eng::Ref<eng::GameObject> _empty;
  eng::Ref<eng::GameObject> _fill;
  eng::Ref<eng::GameObject> _lock;
  eng::Ref<eng::GameObject> _container; // parent of the card
  eng::Ref<eng::ui::Image> _line;       // payout progress
  eng::Ref<eng::GameObject> _highlight;
  eng::Ref<eng::ui::Text> _countdown;           // slot 3: "H:MM:SS" while open
  eng::Ref<eng::ui::Button> _button;            // the slot itself
  eng::Ref<eng::ui::Button> _unlockButton;      // slot 3
  eng::Ref<eng::GameObject> _unlockSkipersIcon; // slot 3's price marks
  eng::Ref<eng::GameObject> _unlockAdsIcon;

  double _unlockSlotStartTime = -1.0;
  SlotType _slotType = SlotType::Empty;
  bool _started = false;  // SettleStart has run
  uint64_t _adTicket = 0; // the rewarded ad asked for last; a later answer is ignored
  // The farm, taken on creation (held through its income-farm side: the farm's own type hides the
  // object's slot behind its slot records).
  eng::Ref<ZK_IncomeFarm> farm;
  ZK_CoinMakerFarm* Farm() const;
  // The couples list's record of the farm's kid: the farm keeps a copy of its own, gone when its
  // slot changes, while a card holds on to its couple.
  static const ZK_Couple* ListCouple(const ZK_Couple* kid);
};
