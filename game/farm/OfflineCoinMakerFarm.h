#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/meta/couples/Couple.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The coin maker's earnings while the player is away. The moment the app is paused or quit is
// saved; when the player comes back the time away is turned into coins at the slots' rate: under
// five minutes straight into the piggy bank, longer through the offline pop-up (together with the
// piggy bank's saved content), with diminishing returns step by step up to a cap. Lives on the
// farm's object.
//
// One absence pays once: a calculation that pays removes the stored pause time, so a resume and
// the next scene load cannot both pay for the same time away. What the pop-up is to pay stays in
// the save until one of its buttons takes it.
class ZK_OfflineCoinMakerFarm : public eng::Component {
  ENG_TYPE(ZK_OfflineCoinMakerFarm)
public:
  // Absences shorter than this (seconds) go straight into the piggy bank.
  static constexpr double ShortAbsenceSeconds = 300.0;
  // How long Accrue waits before it calculates (seconds of real time).
  static constexpr double AccrueDelaySeconds = 0.5;

  // The offline farm of the loaded scene, or null.
  static ZK_OfflineCoinMakerFarm* Instance();

  void Reflect(eng::Fields& fields) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Hands over the kids of the three slots (null for an empty slot); the first call after program
  // start or after a pause or quit calculates half a second later.
  void Accrue(const ZK_Couple* c1, const ZK_Couple* c2, const ZK_Couple* c3);
  // Turns the time since the stored pause into coins (nothing without kids).
  void TryCalculateIncome();

  // What the offline pop-up has still to pay, kept in the save until a button takes it.
  static uint64_t PendingIncome();
  // The pop-up paid its amount: nothing is left to show.
  static void ClearPendingIncome();

  // The rates, for the farm's screens and tests.
  // F: the kids' incomes, each times the farm's multiplier truncated to a whole number.
  static uint64_t OfflineIncome(const std::array<const ZK_Couple*, 3>& couples, float multiplier);
  // g: the kids' gaps summed, at least 1.
  static float OfflineGap(const std::array<const ZK_Couple*, 3>& couples);
  // What an absence under five minutes pays: elapsed / g × F (a negative elapsed counts as 0).
  static uint64_t ShortAbsenceCoins(double elapsed, uint64_t income, float gap);
  // What a longer absence pays: per started step of `step` seconds, step / g × F / m for the next
  // divisor m, up to one step per divisor.
  static uint64_t LongAbsenceCoins(double elapsed, float step, const std::vector<float>& divisors,
                                   uint64_t income, float gap);

  // Raised with everything the pop-up has to pay once a long absence was turned into coins.
  eng::Event<uint64_t> IncomeAccrued;

  float Duration() const { return _duration; }
  float ReductionStep() const { return _reductionStep; }
  const std::vector<float>& ReductionMultipliers() const { return _reductionMultipliers; }
  // For tests and tools: the authored steps.
  void SetReduction(float step, std::vector<float> multipliers) {
    _reductionStep = step;
    _reductionMultipliers = std::move(multipliers);
  }

  // Run-wide state back to program start (armed for the first Accrue).
  static void ResetForTests();

private:
  eng::Routine CalculateLater();
  // The stored moment of leaving; nothing when there was no absence to pay for.
  static std::optional<double> StoredLeaveTime();
  void RememberLeaving();

  float _duration = 0.f;                    // authored, read by nothing
  float _reductionStep = 3600.f;            // seconds of absence per diminishing step; above 0
  std::vector<float> _reductionMultipliers; // one divisor per step, each above 0
  // Copies of the kids handed over by the last Accrue (the farm's list may be reloaded meanwhile).
  std::optional<ZK_Couple> _couple1;
  std::optional<ZK_Couple> _couple2;
  std::optional<ZK_Couple> _couple3;
};
