/*
 * Runs one slot of the coin maker's panel: whether it is locked, which kid's card it shows, and
 * what a tap does. Settled one frame after Start, the slot then reacts to the panel's events, to
 * taps and to Update. The farm holds the kid for each slot and the card here is only its picture,
 * so ShowFarmKid compares the two when the panel opens. Slot 2 takes its lock from the income
 * step; slot 3 is open for a timed window whose start is kept in the profile.
 */
#include "game/coinmaker/CoinMakerSetSlotPanelSlot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/coinmaker/CoinMakerSetSlotPanel.h"
#include "game/coinmaker/CoinMakerText.h"
#include "game/coinmaker/KidRaritySlot.h"
#include "game/core/GameMaster.h"
#include "game/economy/SkipersCurrency.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/farm/WallClockSeconds.h"
#include "game/meta/couples/Couple.h"
#include "game/meta/couples/Couples.h"
#include "game/persistence/Profile.h"
#include "game/services/AdsService.h"
#include "game/ui/AudioManager.h"

ENG_REGISTER_COMPONENT(ZK_CoinMakerSetSlotPanelSlot);

namespace {

constexpr int ThirdSlot = 3;
constexpr int SecondSlot = 2;
// The tap on a slot with nothing picked: a pop out and a settle, each this long.
constexpr float TapPopScale = 1.3f;
constexpr float TapSettleScale = 1.2f;
constexpr float TapStepSeconds = 0.1f;

// Zero is both the default and what is stored when a window closes, so a new profile and a closed
// window read alike.
double StoredUnlockStart() {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  return profile ? profile->LoadDefault<double>(ProfileVariableType::ZK_UnlockSlotStartTime, 0.0) : 0.0;
}

void StoreUnlockStart(double start) {
  if (Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(ProfileVariableType::ZK_UnlockSlotStartTime, start, true);
}

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

} // namespace

void ZK_CoinMakerSetSlotPanelSlot::Reflect(eng::Fields& fields) {
  fields.Field("_coinMakerSetSlotPanel", _coinMakerSetSlotPanel);
  fields.Field("_kidRaritySlotTemplate", _kidRaritySlotTemplate);
  fields.Field("_id", _id);
  // For slot 1 the authored value stands, as only slots 2 and 3 have their lock recomputed.
  fields.Field("_isLock", _isLock);
  fields.Field("_empty", _empty);
  fields.Field("_fill", _fill);
  fields.Field("_lock", _lock);
  fields.Field("_container", _container);
  fields.Field("_line", _line);
  fields.Field("_highlight", _highlight);
  fields.Field("_countdown", _countdown);
  fields.Field("_button", _button);
  fields.Field("_unlockButton", _unlockButton);
  fields.Field("_unlockSkipersIcon", _unlockSkipersIcon);
  fields.Field("_unlockAdsIcon", _unlockAdsIcon);
}

void ZK_CoinMakerSetSlotPanelSlot::Awake() {
  if (_button)
    _button->OnClick().Add([this] { ClickOnSlot(); });
  if (_unlockButton)
    _unlockButton->OnClick().Add([this] { UnlockSlotOn3Hours(0); });
  SetActive(_highlight, false);
}

// Swaps a kid for the couples list's entry with the same id. Without a list or a match the kid
// itself is returned, and null stays null.
const ZK_Couple* ZK_CoinMakerSetSlotPanelSlot::ListCouple(const ZK_Couple* kid) {
  if (!kid)
    return nullptr;
  const std::shared_ptr<ZK_Couples> couples = ZK_Couples::Current();
  const ZK_Couple* listed = couples ? couples->GetCoupleById(kid->Id()) : nullptr;
  return listed ? listed : kid;
}

// The downcast holds because Start fills farm from ZK_CoinMakerFarm::Instance(). Callers check
// farm before using the result.
ZK_CoinMakerFarm* ZK_CoinMakerSetSlotPanelSlot::Farm() const {
  return static_cast<ZK_CoinMakerFarm*>(farm.Get());
}

void ZK_CoinMakerSetSlotPanelSlot::Start() {
  farm = eng::Ref<ZK_IncomeFarm>(ZK_CoinMakerFarm::Instance());
  StartRoutine(SettleStart());
}

eng::Routine ZK_CoinMakerSetSlotPanelSlot::SettleStart() {
  co_await eng::Wait::Frame();
  if (ZK_CoinMakerSetSlotPanel* panel = _coinMakerSetSlotPanel.Get()) {
    // The lock is checked first because ShowFarmKid does nothing on a locked slot.
    panel->Showed.Subscribe(this, [this] {
      CheckLock();
      ShowFarmKid();
    });
    panel->KidSlotSelected.Subscribe(this, [this] { ShowHighlightEmptySlot(); });
    panel->KidSlotDeselected.Subscribe(this, [this] { HideHighlightEmptySlot(); });
  }
  if (_id == ThirdSlot) {
    _unlockSlotStartTime = StoredUnlockStart();
    const double now = WallClockSeconds();
    if (_unlockSlotStartTime > now) {
      // The clock was set back: the window starts again from now rather than running longer.
      _unlockSlotStartTime = now;
      StoreUnlockStart(now);
    }
    // The lock is worked out from the stored start, so time spent outside the scene counts towards
    // the window too.
    if (now - _unlockSlotStartTime >= ZK_CoinMakerFarm::Slot3WindowSeconds) {
      if (farm)
        farm->FarmSlotLockChanged.Invoke(ThirdSlot, true);
      StoreUnlockStart(0.0);
      Lock();
    } else {
      Unlock();
    }
  }
  // Until this is set Update does nothing, so it can't close slot 3's window before the stored
  // start has been read.
  _started = true;
  CheckLock();
  if (!_isLock)
    Fill(farm ? ListCouple(Farm()->Couple(_id)) : nullptr);
}

void ZK_CoinMakerSetSlotPanelSlot::Update() {
  if (!_started)
    return;
  if (_id != ThirdSlot) {
    if (_line && farm)
      _line->SetFillAmount(Farm()->SlotFullness(_id));
    return;
  }
  // Repeated every frame while locked, so the icons follow a skipers balance that changes with the
  // panel open.
  if (_isLock) {
    RefreshUnlockMarks();
    return;
  }
  const double now = WallClockSeconds();
  if (_unlockSlotStartTime > now) {
    _unlockSlotStartTime = now;
    StoreUnlockStart(now);
  }
  const double elapsed = now - _unlockSlotStartTime;
  // Reaching the exact length already closes the window. The return keeps the countdown text that
  // CloseWindow has just cleared from being written again.
  if (elapsed >= ZK_CoinMakerFarm::Slot3WindowSeconds) {
    CloseWindow();
    return;
  }
  if (_countdown)
    _countdown->SetText(coinmaker::CountdownText(ZK_CoinMakerFarm::Slot3WindowSeconds - elapsed));
  if (_line && farm)
    _line->SetFillAmount(Farm()->SlotFullness(_id));
}

void ZK_CoinMakerSetSlotPanelSlot::CloseWindow() {
  if (farm)
    farm->FarmSlotLockChanged.Invoke(ThirdSlot, true);
  StoreUnlockStart(0.0);
  if (farm)
    Farm()->Start3Farm(nullptr);
  // Fill leaves the slot type at Empty, so Lock comes after it and CheckLock then shows the
  // result.
  Fill(nullptr);
  if (ZK_CoinMakerSetSlotPanel* panel = _coinMakerSetSlotPanel.Get())
    panel->ForgetKidInSlot(_id);
  Lock();
  CheckLock();
  if (_countdown)
    _countdown->SetText("");
}

// Sets the state only; CheckLock must follow to bring the lock picture and countdown into line.
void ZK_CoinMakerSetSlotPanelSlot::Lock() {
  _isLock = true;
  _slotType = SlotType::Lock;
}

void ZK_CoinMakerSetSlotPanelSlot::Unlock() {
  _isLock = false;
  _slotType = SlotType::Empty;
}

// Brings what is seen into line with _isLock. An open slot that holds a kid keeps its Fill type,
// while one coming out of Lock becomes Empty. For slot 2 the farm event goes out on every call,
// changed or not.
void ZK_CoinMakerSetSlotPanelSlot::CheckLock() {
  if (_id == SecondSlot) {
    _isLock = coinmaker::IncomeStep() < SecondSlotStep;
    if (farm)
      farm->FarmSlotLockChanged.Invoke(SecondSlot, _isLock);
  }
  SetActive(_lock, _isLock);
  // Slot 3's countdown stands over the slot only while it runs.
  if (_countdown)
    if (eng::Transform* pill = _countdown->GetTransform().Parent())
      pill->Owner().SetActive(!_isLock);
  if (_isLock) {
    _slotType = SlotType::Lock;
    SetActive(_highlight, false);
  } else if (_slotType != SlotType::Fill) {
    _slotType = SlotType::Empty;
  }
  if (_id == ThirdSlot && _isLock)
    RefreshUnlockMarks();
}

void ZK_CoinMakerSetSlotPanelSlot::RefreshUnlockMarks() {
  // One skiper is the price UnlockSlotOn3Hours tries to spend, so the icon shows which way of
  // paying a tap will use.
  const bool skiper = ZK_SkipersCurrency::HasInstance() && ZK_SkipersCurrency::Instance()->Get() >= 1;
  SetActive(_unlockSkipersIcon, skiper);
  SetActive(_unlockAdsIcon, !skiper);
}

ZK_KidRaritySlot* ZK_CoinMakerSetSlotPanelSlot::Card() const {
  if (!_container)
    return nullptr;
  eng::Transform* first = _container->GetTransform().GetChild(0);
  return first ? first->Owner().GetComponent<ZK_KidRaritySlot>() : nullptr;
}

const std::string& ZK_CoinMakerSetSlotPanelSlot::CountdownShown() const {
  static const std::string none;
  return _countdown ? _countdown->GetText() : none;
}

void ZK_CoinMakerSetSlotPanelSlot::PlaySound(const char* clip) const {
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot(clip);
}

void ZK_CoinMakerSetSlotPanelSlot::ClickOnSlot() {
  ZK_CoinMakerSetSlotPanel* panel = _coinMakerSetSlotPanel.Get();
  if (_isLock || _slotType == SlotType::Lock || !panel)
    return;
  // A picked kid still flying to another slot is already placed there.
  if (panel->CardInFlight())
    return;
  ZK_CoinMakerFarm* theFarm = Farm();
  // With a kid picked, the farm gets it at once and the panel animates afterwards. This also
  // replaces a kid already in the slot.
  if (const ZK_Couple* couple = panel->SelectedCouple) {
    PlaySound("QV_kid_GeneratorInsert");
    if (theFarm)
      theFarm->StartFarm(_id, couple);
    panel->RememberKidInSlot(_id, panel->SelectedKidInListCouple.Get());
    panel->MoveSelectedCoupleToSlot(*this, *couple);
    return;
  }
  PlaySound("QV_kid_GeneratorDown");
  eng::Transform& transform = GetTransform();
  eng::Sequence::Create()
      .Append(eng::Tween::Scale(transform, TapPopScale, TapStepSeconds))
      .Append(eng::Tween::Scale(transform, TapSettleScale, TapStepSeconds))
      .SetTarget(&Owner());
  // Read before the type is reset below, so only a tap on an already empty slot bounces the list;
  // a tap that removes a kid doesn't.
  if (_slotType == SlotType::Empty)
    panel->ShowBounceAllSlotsEffect();
  if (_container)
    if (eng::Transform* card = _container->GetTransform().GetChild(0))
      eng::Engine::DestroyImmediate(&card->Owner());
  SetActive(_fill, false);
  SetActive(_empty, true);
  _slotType = SlotType::Empty;
  if (theFarm)
    theFarm->StartFarm(_id, nullptr);
  panel->ForgetKidInSlot(_id);
}

// Replaces the card, or just removes it for null. It doesn't look at _isLock, so callers check the
// lock first or lock again afterwards.
void ZK_CoinMakerSetSlotPanelSlot::Fill(const ZK_Couple* couple) {
  if (_container)
    if (eng::Transform* card = _container->GetTransform().GetChild(0))
      eng::Engine::DestroyImmediate(&card->Owner());
  // Shown before the card is made, so the card wakes (and finds its parts) as it is made.
  SetActive(_fill, couple != nullptr);
  if (couple && _container && !_kidRaritySlotTemplate.Empty()) {
    if (eng::GameObject* made =
            eng::Loader::Instantiate(_kidRaritySlotTemplate.path, &_container->GetTransform()))
      if (auto* card = made->GetComponent<ZK_KidRaritySlot>())
        card->Init(*couple, false, true);
  }
  _slotType = couple ? SlotType::Fill : SlotType::Empty;
  SetActive(_fill, couple != nullptr);
  SetActive(_empty, couple == nullptr);
}

void ZK_CoinMakerSetSlotPanelSlot::ShowFarmKid() {
  if (_isLock || !farm)
    return;
  const ZK_Couple* kid = ListCouple(Farm()->Couple(_id));
  const ZK_KidRaritySlot* card = Card();
  const ZK_Couple* shown = card ? card->Couple() : nullptr;
  // Rebuilds only on a difference. Farm kid 7 with card 7 is left alone; no farm kid with card 7
  // empties the slot; with both null, neither half is true and no id is read.
  if ((kid == nullptr) != (shown == nullptr) || (kid && kid->Id() != shown->Id()))
    Fill(kid);
}

void ZK_CoinMakerSetSlotPanelSlot::ShowHighlightEmptySlot() {
  // Filled slots light up too, since a picked kid can replace the one there.
  if (_slotType != SlotType::Lock)
    SetActive(_highlight, true);
}

void ZK_CoinMakerSetSlotPanelSlot::HideHighlightEmptySlot() { SetActive(_highlight, false); }

// Tries a skiper first and asks for a rewarded ad only if that can't be spent. The argument is
// ignored.
void ZK_CoinMakerSetSlotPanelSlot::UnlockSlotOn3Hours(int) {
  if (_id != ThirdSlot || !_isLock)
    return;
  if (ZK_SkipersCurrency::HasInstance() && ZK_SkipersCurrency::Instance()->TrySpend(1)) {
    OpenWindow();
    return;
  }
  ZK_IAdsService* ads = ZK_GameMaster::HasInstance() ? ZK_GameMaster::Instance()->AdsService() : nullptr;
  if (!ads)
    return;
  // Only the answer to the latest request opens the slot, and only once; a slot gone by then
  // (the scene left during the ad) hears nothing.
  const uint64_t ticket = ++_adTicket;
  eng::Ref<ZK_CoinMakerSetSlotPanelSlot> self(this);
  ads->ShowReward(UnlockAdPlacement, [self, ticket](bool earned) {
    ZK_CoinMakerSetSlotPanelSlot* slot = self.Get();
    if (!slot || slot->_adTicket != ticket)
      return;
    // Using up the ticket makes a repeated answer stale. With requests 5 and 6 pending, the answer
    // to 5 finds 6 and stops; the answer to 6 moves the count to 7, so a second one stops as well.
    ++slot->_adTicket;
    // The slot may have been opened with a skiper while the ad ran; checking the lock again keeps
    // the window from restarting.
    if (earned && slot->_isLock)
      slot->OpenWindow();
  });
}

// The new start must be in place before the next Update, which would otherwise measure from the
// old one and could close the window straight away. Storing it lets SettleStart resume the
// countdown later.
void ZK_CoinMakerSetSlotPanelSlot::OpenWindow() {
  Unlock();
  CheckLock();
  const double start = WallClockSeconds();
  StoreUnlockStart(start);
  if (farm)
    farm->FarmSlotLockChanged.Invoke(ThirdSlot, false);
  _unlockSlotStartTime = start;
}
