#include "game/farm/CoinMakerFarm.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "game/core/GameMaster.h"
#include "game/economy/BounceImprovement.h"
#include "game/economy/IncomeImprovement.h"
#include "game/economy/PowerImprovement.h"
#include "game/farm/CoinMath.h"
#include "game/farm/OfflineCoinMakerFarm.h"
#include "game/farm/WallClockSeconds.h"
#include "game/meta/couples/Couples.h"
#include "game/persistence/Profile.h"

#include <algorithm>
#include <string>

ENG_REGISTER_COMPONENT(ZK_CoinMakerFarm);

namespace {

// Seconds to each slot's next payout; -1 until the slot is first started in this program run.
// Run-wide, so a slot carries on across scene loads where it stood.
eng::RunWide<std::array<float, ZK_CoinMakerFarm::SlotCount>> countdowns({-1.f, -1.f, -1.f});
eng::RunWide<float> multiplierSave(0.f);
eng::Ref<ZK_CoinMakerFarm> instance;
const bool instanceReset = eng::RunWideState::OnReset([] { instance = nullptr; });

constexpr std::array<ProfileVariableType, ZK_CoinMakerFarm::SlotCount> KidVariables = {
    ProfileVariableType::ZK_FarmKid1Id, ProfileVariableType::ZK_FarmKid2Id,
    ProfileVariableType::ZK_FarmKid3Id};

bool ValidSlot(int slot) { return slot >= 1 && slot <= ZK_CoinMakerFarm::SlotCount; }

float& Countdown(int slot) { return (*countdowns)[static_cast<std::size_t>(slot - 1)]; }

void StoreKid(int slot, const std::string& id) {
  if (Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(KidVariables[static_cast<std::size_t>(slot - 1)], id, true);
}

std::string SavedKid(int slot) {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  return profile ? profile->LoadDefault<std::string>(KidVariables[static_cast<std::size_t>(slot - 1)], "")
                 : "";
}

void StoreSlot3Start(double seconds) {
  if (Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(ProfileVariableType::ZK_UnlockSlotStartTime, seconds, true);
}

// When slot 3 was opened, 0 while it is closed. A damaged time closes it; a time in the future (the
// clock was set back) is pulled back to now, so the slot never stays open more than three hours
// from now.
double Slot3Start() {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  if (!profile)
    return 0.0;
  const double stored = profile->LoadDefault<double>(ProfileVariableType::ZK_UnlockSlotStartTime, 0.0);
  if (stored == 0.0)
    return 0.0;
  if (!wall_clock::IsPlausible(stored)) {
    StoreSlot3Start(0.0);
    return 0.0;
  }
  const double now = WallClockSeconds();
  if (stored > now) {
    StoreSlot3Start(now);
    return now;
  }
  return stored;
}

} // namespace

ZK_CoinMakerFarm* ZK_CoinMakerFarm::Instance() {
  if (!instance)
    instance = eng::Engine::FindObjectOfType<ZK_CoinMakerFarm>();
  return instance.Get();
}

float ZK_CoinMakerFarm::MultiplierSave() { return multiplierSave; }

void ZK_CoinMakerFarm::ResetForTests() {
  *countdowns = {-1.f, -1.f, -1.f};
  multiplierSave = 0.f;
  instance = nullptr;
}

void ZK_CoinMakerFarm::Reflect(eng::Fields& fields) {
  fields.Field("_activeOnStep", _activeOnStep);
  fields.Field("_couples", _couples);
}

void ZK_CoinMakerFarm::Awake() {
  if (!instance)
    instance = this;
  eng::Services::Provide<ZK_IncomeFarm>(this);
  // The bought income step's factor from the start, so payouts are right even before (or without)
  // the income upgrade telling it.
  _multiplier = ZK_IncomeImprovement::MultiplierForStep(ZK_IncomeImprovement::SavedStep());
  _offline = Owner().GetComponent<ZK_OfflineCoinMakerFarm>();
  if (!_couples)
    _couples = ZK_Couples::Current();
}

void ZK_CoinMakerFarm::Start() {
  // One frame later, so the upgrades have read their steps and the screens subscribed.
  StartRoutine([](ZK_CoinMakerFarm* farm) -> eng::Routine {
    co_await eng::Wait::Frame();
    farm->TryUnlock();
  }(this));
}

void ZK_CoinMakerFarm::SetMultiplier(float multiplier) {
  _multiplier = multiplier;
  multiplierSave = multiplier;
  MultiplierChanged.Invoke(multiplier);
}

bool ZK_CoinMakerFarm::TryUnlock() {
  const int steps = ZK_PowerImprovement::CurrentStep() + ZK_BounceImprovement::CurrentStep();
  // A farm that asks for no steps is open from the start.
  const float progress =
      _activeOnStep <= 0 ? 1.f : static_cast<float>(steps) / static_cast<float>(_activeOnStep);
  if (progress < 1.f) {
    StartFarms(nullptr, nullptr, nullptr);
    FarmLocked.Invoke();
    _unlocked = false;
    return false;
  }

  Profile* profile = ZK_GameMaster::PlayerProfile();
  if (profile && !profile->LoadDefault<bool>(ProfileVariableType::ZK_IncomeUnlocked, false)) {
    ZK_GameMaster::Report("ZK_income_unlocked");
    profile->Set(ProfileVariableType::ZK_IncomeUnlocked, true, true);
  }
  FarmUnlocked.Invoke();

  std::array<const ZK_Couple*, SlotCount> couples{};
  for (int slot = 1; slot <= SlotCount; ++slot) {
    const std::string id = SavedKid(slot);
    // An id no couple has (a renamed kid, a damaged save) restores an empty slot.
    couples[static_cast<std::size_t>(slot - 1)] =
        id.empty() || !_couples ? nullptr : _couples->GetCoupleById(id);
  }

  const double opened = Slot3Start();
  if (opened == 0.0 || WallClockSeconds() - opened >= Slot3WindowSeconds) {
    FarmSlotLockChanged.Invoke(3, true);
    couples[2] = nullptr;
  } else {
    FarmSlotLockChanged.Invoke(3, false);
  }

  // Looked up again here: a farm added by code may have been given its offline half after waking.
  if (!_offline)
    _offline = Owner().GetComponent<ZK_OfflineCoinMakerFarm>();
  if (ZK_OfflineCoinMakerFarm* offline = _offline.Get())
    offline->Accrue(couples[0], couples[1], couples[2]);
  StartFarms(couples[0], couples[1], couples[2]);
  _unlocked = true;
  return true;
}

void ZK_CoinMakerFarm::StartFarms(const ZK_Couple* c1, const ZK_Couple* c2, const ZK_Couple* c3) {
  StartFarm(1, c1);
  StartFarm(2, c2);
  StartFarm(3, c3);
}

void ZK_CoinMakerFarm::StartFarm(int slot, const ZK_Couple* couple) {
  if (!ValidSlot(slot))
    return;
  FarmSlot& s = _slots[static_cast<std::size_t>(slot - 1)];
  if (couple) {
    s.isEmpty = false;
    if (!s.couple || s.couple->Id() != couple->Id()) {
      // The farm keeps its own copy: the caller's list may be reloaded while the kid sits here.
      s.couple = std::make_unique<ZK_Couple>(*couple);
      if (s.routine)
        StopRoutine(s.routine);
      s.routine = StartRoutine(PayoutRoutine(slot, s.couple->Rarity()));
      StoreKid(slot, couple->Id());
    }
  } else {
    s.couple.reset();
    s.isEmpty = true;
    if (s.routine)
      StopRoutine(s.routine);
    s.routine = {};
    StoreKid(slot, "");
  }
  FarmChanged.Invoke(slot);
  float& countdown = Countdown(slot);
  if (countdown == -1.f)
    countdown = couple ? GetGapForRarity(couple->Rarity()) : 0.f;
  s.fullness = 0.f;
}

float ZK_CoinMakerFarm::GetGapForRarity(ZK_RarityType rarity) {
  return rarity::HasViews(rarity) ? ZK_Couple::GapForRarity(rarity) : 0.f;
}

int ZK_CoinMakerFarm::SlotIncome(int slot) const {
  return ValidSlot(slot) ? _slots[static_cast<std::size_t>(slot - 1)].income : 0;
}

float ZK_CoinMakerFarm::SlotFullness(int slot) const {
  return ValidSlot(slot) ? _slots[static_cast<std::size_t>(slot - 1)].fullness : 0.f;
}

bool ZK_CoinMakerFarm::SlotIsEmpty(int slot) const {
  return !ValidSlot(slot) || _slots[static_cast<std::size_t>(slot - 1)].isEmpty;
}

const ZK_Couple* ZK_CoinMakerFarm::Couple(int slot) const {
  return ValidSlot(slot) ? _slots[static_cast<std::size_t>(slot - 1)].couple.get() : nullptr;
}

float ZK_CoinMakerFarm::SlotCountdown(int slot) { return ValidSlot(slot) ? Countdown(slot) : -1.f; }

eng::Routine ZK_CoinMakerFarm::PayoutRoutine(int slot, ZK_RarityType rarity) {
  FarmSlot& s = _slots[static_cast<std::size_t>(slot - 1)];
  float& countdown = Countdown(slot);
  const float gap = GetGapForRarity(rarity);
  if (countdown == 0.f)
    countdown = gap;
  s.income = ZK_Couple::GetIncomeForRarity(rarity);
  FarmChanged.Invoke(slot);

  // Spread over a second so the three slots do not pay in the same frame.
  co_await eng::Wait::Seconds(eng::Random::Range(0.f, 1.f));

  double opened = slot == 3 ? Slot3Start() : 0.0;
  for (bool first = true;; first = false) {
    bool closed = false;
    if (slot == 3 && !first) {
      const double now = WallClockSeconds();
      // The clock was set back while the slot was open: its three hours count from now.
      if (now < opened) {
        opened = now;
        StoreSlot3Start(now);
      }
      if (now - opened >= Slot3WindowSeconds) {
        StoreSlot3Start(0.0);
        FarmSlotLockChanged.Invoke(3, true);
        // This routine ends by itself below; emptying the slot must not stop it mid-frame.
        s.routine = {};
        Start3Farm(nullptr);
        closed = true;
      }
    }
    const float ratio = countdown / gap;
    s.fullness = ratio < 0.f ? 1.f : 1.f - std::clamp(ratio, 0.f, 1.f);
    if (countdown <= 0.f) {
      CoinsAdded.Invoke(slot, coin_math::ToCoins(_multiplier * static_cast<float>(s.income)));
      countdown = gap;
    }
    // Unscaled: the farm keeps paying in slow motion and behind the pause menu.
    countdown -= eng::Time::RealDelta();
    if (closed)
      co_return;
    co_await eng::Wait::Frame();
  }
}
