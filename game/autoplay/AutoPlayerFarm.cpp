#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/Controls.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/coinmaker/CoinMakerSetSlotPanel.h"
#include "game/core/GameMaster.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/IncomeImprovement.h"
#include "game/economy/SkipersCurrency.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/farm/CoinMakerPiggyBank.h"
#include "game/farm/OfflineCoinMakerFarm.h"
#include "game/farm/WallClockSeconds.h"
#include "game/meta/couples/Couples.h"
#include "game/persistence/Profile.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace autoplay;

namespace {

// The coin maker's controls, by their objects' names.
constexpr const char* CoinMakerButtonName = "Coin Maker Button";
constexpr const char* SlotPanelName = "CoinMakerSetSlotPanel";
constexpr const char* KidPrefix = "Kid ";
constexpr const char* PanelSlotPrefix = "Panel Slot ";
constexpr const char* UnlockSlot3Name = "Unlock Slot 3";
constexpr const char* ClosePanelName = "Close Slot Panel";
constexpr const char* PiggyBankName = "Piggy Bank";
constexpr const char* OfflineRootName = "OfflineCoinMakerView";
constexpr const char* OfflineOkName = "Offline OK";
constexpr const char* OfflineDoubleName = "Offline Double";

// Frames after a scene appears before the coin maker is looked at: the farm opens a frame after it
// starts, and the first calculation of time away comes half a second after that.
constexpr int FarmSettleFrames = 45;
// Real seconds a coin maker screen may take to answer a tap before the player moves on.
constexpr double FarmWaitSeconds = 20.0;
// Real seconds a placed kid's card flies into its slot.
constexpr double PlaceSeconds = 0.5;
// Real seconds the slot panel takes to slide in and grow its cards.
constexpr double PanelSettleSeconds = 1.0;
// Real seconds a picked kid's card takes to pop up.
constexpr double PickSeconds = 0.5;
// The skipers a player keeps before spending one on doubling the offline coins.
constexpr int SkipersBeforeDoubling = 3;
// How often, at a stop with slot 3 closed and a kid to spare, the player opens it.
constexpr float OpenSlot3Chance = 0.25f;

// The first usable button on an object or below it.
eng::ui::Button* ButtonIn(eng::GameObject* object) {
  if (!object || !object->ActiveInHierarchy())
    return nullptr;
  if (eng::ui::Button* button = Usable(object))
    return button;
  for (eng::Transform* child : object->GetTransform().Children())
    if (eng::ui::Button* button = ButtonIn(&child->Owner()))
      return button;
  return nullptr;
}

eng::ui::Button* ButtonNamed(const std::string& name) { return ButtonIn(eng::Engine::Find(name)); }

bool GroupShown(const char* name) {
  eng::GameObject* root = eng::Engine::Find(name);
  if (!root || !root->ActiveInHierarchy())
    return false;
  const auto* group = root->GetComponent<eng::ui::CanvasGroup>();
  return !group || group->Alpha() >= 1.f;
}

// The owned kids in the slot panel's order: rarest first, equal rarities in the order they came.
std::vector<const ZK_Couple*> OwnedKids() {
  std::vector<const ZK_Couple*> owned;
  Profile* profile = ZK_GameMaster::HasInstance() ? ZK_GameMaster::PlayerProfile() : nullptr;
  const std::shared_ptr<ZK_Couples> couples = ZK_Couples::Current();
  if (!profile || !couples)
    return owned;
  for (const Profile::Kid& kid : profile->GetKids())
    if (const ZK_Couple* couple = couples->GetCoupleById(kid.Id))
      owned.push_back(couple);
  ZK_Couples::SortByRarityStatic(owned);
  return owned;
}

// Whether a slot takes a kid now: slot 1 always, slot 2 from its income step, slot 3 while open.
bool SlotOpen(int slot) {
  if (slot == 1)
    return true;
  if (slot == 2)
    return ZK_IncomeImprovement::SavedStep() >= ZK_IncomeImprovement::SecondFarmSlotStep;
  Profile* profile = ZK_GameMaster::HasInstance() ? ZK_GameMaster::PlayerProfile() : nullptr;
  const double start =
      profile ? profile->LoadDefault<double>(ProfileVariableType::ZK_UnlockSlotStartTime, 0.0) : 0.0;
  return start > 0.0 && WallClockSeconds() - start < ZK_CoinMakerFarm::Slot3WindowSeconds;
}

bool HoldsId(const ZK_Couple* couple, const std::string& id) { return couple && couple->Id() == id; }

} // namespace

void AutoPlayer::WatchFarm() {
  ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  if (farm == _farmWatched.Get())
    return;
  _farmWatched = farm;
  _farmPayouts.Cancel();
  if (!farm)
    return;
  _farmPayouts = farm->CoinsAdded.Subscribe([this](int slot, uint64_t coins) {
    uint64_t& sum = slot < 1 ? _offlinePaid : _farmPaid;
    sum = ZK_CoinsCurrency::SaturatingAdd(sum, coins);
  });
}

void AutoPlayer::GoAway() {
  // As the platform reports it: to the background, the clock moves on, back again.
  eng::Engine::NotifyPause(true);
  _awayTotal += _awaySeconds;
  eng::Engine::NotifyPause(false);
  _awayThisStop = _awaySeconds;
}

bool AutoPlayer::FarmFrame() {
  if (_farmDone)
    return true;
  if (TapFrame())
    return false;
  WatchFarm();
  if (_frames < FarmSettleFrames)
    return false;
  const double now = eng::Time::RealNow();
  const int nextRun = static_cast<int>(_results.size()) + 1;
  if (!_awayDone) {
    _awayDone = true;
    if (_awaySeconds > 0.0 && nextRun % AwayEvery == 0) {
      GoAway();
      return false;
    }
  }
  ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();
  const bool waitedTooLong = now - _farmWaitFrom > FarmWaitSeconds;
  switch (_farmWait) {
  case FarmWait::Offline:
    if (!GroupShown(OfflineRootName) && coins->Get() == coins->Saved()) {
      const uint64_t wallet = coins->Saved();
      _offlinePaid =
          ZK_CoinsCurrency::SaturatingAdd(_offlinePaid, wallet > _farmWallet ? wallet - _farmWallet : 0);
      _farmWait = FarmWait::Nothing;
      _stallFrames = 0;
    } else if (waitedTooLong) {
      _farmWait = FarmWait::Nothing;
    }
    return false;
  case FarmWait::Piggy: {
    const ZK_CoinMakerPiggyBank* piggy = eng::Engine::FindObjectOfType<ZK_CoinMakerPiggyBank>();
    if ((!piggy || piggy->Coins() == 0) && coins->Get() == coins->Saved()) {
      _farmWait = FarmWait::Nothing;
      _stallFrames = 0;
    } else if (waitedTooLong) {
      _farmWait = FarmWait::Nothing;
    }
    return false;
  }
  case FarmWait::PanelOpening:
  case FarmWait::Placing:
  case FarmWait::Slot3:
    if (SlotPanelFrame()) {
      _farmWait = FarmWait::PanelClosing;
      _farmWaitFrom = now;
    }
    return false;
  case FarmWait::PanelClosing:
    if (!GroupShown(SlotPanelName) || waitedTooLong) {
      _farmWait = FarmWait::Nothing;
      _farmDone = true;
    }
    return _farmDone;
  case FarmWait::Nothing:
    break;
  }

  // Coins of time away: doubled by a skiper when there are some to spare.
  if (GroupShown(OfflineRootName)) {
    const bool doubling = ZK_SkipersCurrency::Instance()->Get() >= SkipersBeforeDoubling;
    eng::ui::Button* button = ButtonNamed(doubling ? OfflineDoubleName : OfflineOkName);
    if (!button)
      button = ButtonNamed(OfflineOkName);
    if (button) {
      _farmWallet = coins->Saved();
      _farmWaitFrom = now;
      _farmWait = FarmWait::Offline;
      Tap(button->Owner());
    }
    return false;
  }
  // The piggy bank into the wallet.
  if (const ZK_CoinMakerPiggyBank* piggy = eng::Engine::FindObjectOfType<ZK_CoinMakerPiggyBank>();
      piggy && piggy->Coins() > 0)
    if (eng::ui::Button* button = ButtonNamed(PiggyBankName)) {
      _farmWaitFrom = now;
      _farmWait = FarmWait::Piggy;
      Tap(button->Owner());
      return false;
    }
  // The best kids into the coin maker.
  ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  eng::ui::Button* coinMaker = ButtonNamed(CoinMakerButtonName);
  if (!farm || !farm->Unlocked() || !coinMaker || OwnedKids().empty()) {
    _farmDone = true;
    return true;
  }
  if (!_slot3Drawn) {
    _slot3Drawn = true;
    _openSlot3 = !SlotOpen(3) && eng::Random::Value() < OpenSlot3Chance;
  }
  if (!_openSlot3 && !NextPlacement()) {
    _farmDone = true;
    return true;
  }
  _farmWaitFrom = now;
  _panelOpenedAt = now;
  _farmWait = FarmWait::PanelOpening;
  Tap(coinMaker->Owner());
  return false;
}

std::optional<std::pair<int, std::string>> AutoPlayer::NextPlacement() {
  const ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  if (!farm)
    return std::nullopt;
  std::vector<int> open;
  for (int slot = 1; slot <= ZK_CoinMakerFarm::SlotCount; ++slot)
    if (SlotOpen(slot))
      open.push_back(slot);
  const std::vector<const ZK_Couple*> owned = OwnedKids();
  const size_t wanted = std::min(open.size(), owned.size());
  auto placed = [&](const std::string& id) {
    return std::any_of(open.begin(), open.end(), [&](int slot) { return HoldsId(farm->Couple(slot), id); });
  };
  auto isWanted = [&](const ZK_Couple* couple) {
    return couple && std::any_of(owned.begin(), owned.begin() + static_cast<long>(wanted),
                                 [&](const ZK_Couple* best) { return best->Id() == couple->Id(); });
  };
  for (const int slot : open) {
    if (isWanted(farm->Couple(slot)))
      continue;
    for (size_t i = 0; i < wanted; ++i)
      if (!placed(owned[i]->Id()))
        return std::pair{slot, owned[i]->Id()};
  }
  return std::nullopt;
}

bool AutoPlayer::SlotPanelFrame() {
  const double now = eng::Time::RealNow();
  const bool waitedTooLong = now - _farmWaitFrom > FarmWaitSeconds;
  eng::GameObject* panel = eng::Engine::Find(SlotPanelName);
  if (!panel || waitedTooLong) {
    if (eng::ui::Button* close = ButtonNamed(ClosePanelName))
      Tap(close->Owner());
    return true;
  }
  ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  if (_farmWait == FarmWait::Placing) {
    // Wait for the kid to reach its slot before the next one is picked.
    if (farm && HoldsId(farm->Couple(_placingSlot), _placingId) && now - _farmWaitFrom >= PlaceSeconds) {
      _farmWait = FarmWait::PanelOpening;
      _farmWaitFrom = now;
      _placingSlot = 0;
      _stallFrames = 0;
    } else if (_placingSlot > 0 && !_placingPicked) {
      // The kid is picked once its card has popped up beside the slots; then the slot.
      const auto* screen = panel->GetComponent<ZK_CoinMakerSetSlotPanel>();
      const bool picked = screen && screen->SelectedCouple && screen->SelectedCouple->Id() == _placingId &&
                          !screen->CardInFlight() && now - _farmWaitFrom >= PickSeconds;
      if (!picked)
        return false;
      if (eng::ui::Button* slot =
              ButtonIn(FindUnder(*panel, PanelSlotPrefix + std::to_string(_placingSlot)))) {
        _placingPicked = true;
        _farmWaitFrom = now;
        Tap(slot->Owner());
      }
    }
    return false;
  }
  if (_farmWait == FarmWait::Slot3) {
    if (SlotOpen(3) || now - _farmWaitFrom > FarmWaitSeconds / 2) {
      _openSlot3 = false;
      _farmWait = FarmWait::PanelOpening;
      _farmWaitFrom = now;
    }
    return false;
  }
  // The panel is open: once its halves have slid in and the list has grown to size, place the next
  // kid, open slot 3, or close.
  if (!GroupShown(SlotPanelName) || now - _panelOpenedAt < PanelSettleSeconds)
    return false;
  if (_openSlot3) {
    if (eng::ui::Button* unlock = ButtonIn(FindUnder(*panel, UnlockSlot3Name))) {
      _farmWait = FarmWait::Slot3;
      _farmWaitFrom = now;
      Tap(unlock->Owner());
      return false;
    }
    _openSlot3 = false;
  }
  if (const auto next = NextPlacement()) {
    const std::vector<const ZK_Couple*> owned = OwnedKids();
    const auto at = std::find_if(owned.begin(), owned.end(),
                                 [&](const ZK_Couple* couple) { return couple->Id() == next->second; });
    const std::string itemName = KidPrefix + std::to_string(at - owned.begin());
    // The list fills in four at a time; the card is picked once it is there.
    if (eng::ui::Button* item = ButtonIn(FindUnder(*panel, itemName))) {
      _placingSlot = next->first;
      _placingId = next->second;
      _placingPicked = false;
      _farmWait = FarmWait::Placing;
      _farmWaitFrom = now;
      Tap(item->Owner());
    }
    return false;
  }
  if (eng::ui::Button* close = ButtonNamed(ClosePanelName))
    Tap(close->Owner());
  return true;
}
