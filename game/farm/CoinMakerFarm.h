#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/economy/IncomeFarm.h"
#include "game/meta/couples/Couple.h"
#include "game/meta/couples/RarityType.h"

#include <array>
#include <cstdint>
#include <memory>

class ZK_Couples;
class ZK_OfflineCoinMakerFarm;

// The coin maker: three slots that each hold one of the player's kids and pay its rarity's coins
// (times the income multiplier) every gap seconds. Payouts are announced through CoinsAdded; the
// piggy bank catches them and the slot widgets animate them. Locked until power step + bounce step
// reach ActiveOnStep; slot 3 opens for three hours of wall-clock time at a time. The slot
// countdowns are run-wide, so a slot carries on across scene loads where it stood.
class ZK_CoinMakerFarm : public ZK_IncomeFarm {
  ENG_TYPE(ZK_CoinMakerFarm)
public:
  static constexpr int SlotCount = 3;
  // How long one opening of slot 3 lasts, in wall-clock seconds.
  static constexpr double Slot3WindowSeconds = 10800.0;

  static ZK_CoinMakerFarm* Instance();

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Start() override;

  // ZK_IncomeFarm.
  int ActiveOnStep() const override { return _activeOnStep; }
  // For tests and tools: the authored threshold.
  void SetActiveOnStep(int steps) { _activeOnStep = steps; }
  bool Unlocked() const override { return _unlocked; }
  void SetMultiplier(float multiplier) override;
  void TryUnlockFarm() override { (void)TryUnlock(); }

  // Decides locked or unlocked, restores the saved slots and starts them; true when unlocked.
  bool TryUnlock();

  void StartFarms(const ZK_Couple* c1, const ZK_Couple* c2, const ZK_Couple* c3);
  void Start1Farm(const ZK_Couple* couple) { StartFarm(1, couple); }
  void Start2Farm(const ZK_Couple* couple) { StartFarm(2, couple); }
  void Start3Farm(const ZK_Couple* couple) { StartFarm(3, couple); }
  // slot is 1, 2 or 3; null empties the slot.
  void StartFarm(int slot, const ZK_Couple* couple);

  // Seconds between payouts of the rarity in the active tuning; 0 outside Usual..Epic.
  static float GetGapForRarity(ZK_RarityType rarity);

  float Multiplier() const { return _multiplier; }
  static float MultiplierSave();

  // Per slot (1, 2 or 3); slot numbers outside 1..3 read as an empty slot.
  int SlotIncome(int slot) const;
  float SlotFullness(int slot) const;
  bool SlotIsEmpty(int slot) const;
  const ZK_Couple* Couple(int slot) const;
  int Slot1Income() const { return SlotIncome(1); }
  int Slot2Income() const { return SlotIncome(2); }
  int Slot3Income() const { return SlotIncome(3); }
  float Slot1Fullness() const { return SlotFullness(1); }
  float Slot2Fullness() const { return SlotFullness(2); }
  float Slot3Fullness() const { return SlotFullness(3); }
  bool Slot1IsEmpty() const { return SlotIsEmpty(1); }
  bool Slot2IsEmpty() const { return SlotIsEmpty(2); }
  bool Slot3IsEmpty() const { return SlotIsEmpty(3); }
  const ZK_Couple* Couple1() const { return Couple(1); }
  const ZK_Couple* Couple2() const { return Couple(2); }
  const ZK_Couple* Couple3() const { return Couple(3); }

  // Seconds to the slot's next payout, kept for the whole program run; -1 before its first start.
  static float SlotCountdown(int slot);

  // The couples list the slots' saved ids are looked up in.
  const std::shared_ptr<ZK_Couples>& Couples() const { return _couples; }

  eng::Event<float> MultiplierChanged;
  eng::Event<int> FarmChanged;
  // FarmSlotLockChanged (slot, locked) comes from ZK_IncomeFarm.
  eng::Event<> FarmLocked;
  eng::Event<> FarmUnlocked;
  // (slot, coins); slot 0 is the offline top-up.
  eng::Event<int, uint64_t> CoinsAdded;

  // Run-wide state back to program start (the countdowns, MultiplierSave).
  static void ResetForTests();

private:
  struct FarmSlot {
    std::unique_ptr<ZK_Couple> couple; // the farm's own copy of the kid's couple; null when empty
    bool isEmpty = false;
    int income = 0;
    float fullness = 0.f;
    eng::RoutineId routine{};
  };

  eng::Routine PayoutRoutine(int slot, ZK_RarityType rarity);

  int _activeOnStep = 10;
  std::shared_ptr<ZK_Couples> _couples;
  float _multiplier = 1.f;
  bool _unlocked = false;
  std::array<FarmSlot, SlotCount> _slots{};
  eng::Ref<ZK_OfflineCoinMakerFarm> _offline;
};
