#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "game/core/Data.h"
#include "game/core/TuningRecords.h"

#include <cstdint>

struct BowTuning;
struct LocationTuning;

// All gameplay numbers of the flight game: the shot and flight numbers, space and power-step
// limits, arrow pickups, upgrade costs, timed rewards and kid incomes as plain members, and one
// tuning record per bouncer or monster kind (TuningRecords.h) read from the same document.
// Authored as "Data/ZK_GameSettingsData"; never written at run time. Fields are public because the
// improvements and the completion view read them directly; the defaults are a new asset's.
class ZK_GameSettingsData : public Data {
  ENG_TYPE(ZK_GameSettingsData)
public:
  void Reflect(eng::Fields& fields) override;

  // This asset's record of a bouncer or monster kind.
  template <typename T>
  const T& Tuning() const {
    return _records.Get<T>();
  }

  // StartCoins as the coin balance: the authored 32-bit number sign-extended to 64 bits, so -1
  // reads as the largest balance.
  uint64_t StartCoinsUnsigned() const { return static_cast<uint64_t>(static_cast<int64_t>(StartCoins)); }

  // The cost of an upgrade step: the start cost multiplied (step - 1) times by the multiplier, in
  // float arithmetic as authored; steps 0 and 1 cost the start cost. Negative or not-a-number costs
  // read as 0 and costs beyond the 64-bit range as the largest number.
  static uint64_t UpgradeCost(int startCost, float multiplier, int step);
  uint64_t UpgradeCostPower(int step) const {
    return UpgradeCost(StartCostUpgradePower, MultiplierCostUpgradePower, step);
  }
  uint64_t UpgradeCostBounce(int step) const {
    return UpgradeCost(StartCostUpgradeBounce, MultiplierCostUpgradeBounce, step);
  }
  uint64_t UpgradeCostIncome(int step) const {
    return UpgradeCost(StartCostUpgradeIncome, MultiplierCostUpgradeIncome, step);
  }

  // The copies made when the game scene's settings are created.
  void CopyTo(BowTuning& bow) const;
  void CopyTo(LocationTuning& location) const;

  eng::Vec2 ShotDirectionOnStart{1.f, 0.75f}; // direction of every bow shot before power and tension
  float ThresholdPowerIsHigh = 0.f;           // Power × Tension at or above: a high-power shot
  float ThresholdPowerIsMiddle = 0.f; // Power × Tension strictly above (and not high): a middle-power shot
  float FixYvelocityAscent = -20.f;   // lowest vertical velocity while slumping (negative)
  eng::Vec2 FixVelocityDiving{0.f, 0.f}; // velocity imposed every physics step of a dive
  float SpeedOutOfSpace = 4.f;           // time scale of a flight that is not high-power
  int StepForFirstSpace = 0;             // power step where shot power stops growing; reference step
  float SkyLine = 0.f;                   // height of re-entry into the earth location
  float SpaceGamePlayTime = 0.f;         // seconds the arrow flies in space
  int PowerStepIfBossNotShot = 0;        // highest power step while monster 7 was never shot
  int StartCoins = 120000; // coin balance of a new player; read sign-extended as unsigned 64-bit
  float ArrowsProbabilityOfSpawnInEarth = 0.f; // chance a chunk carries an arrow pickup
  float ArrowsProbabilityOfSpawnInSpace = 0.f;
  int StartCostUpgradePower = 0;          // cost of step 1
  float MultiplierCostUpgradePower = 0.f; // cost factor per further step
  int StartCostUpgradeBounce = 0;
  float MultiplierCostUpgradeBounce = 0.f;
  int StartCostUpgradeIncome = 0;
  float MultiplierCostUpgradeIncome = 0.f;
  float MultiplierForComboCoins = 1.2f; // coin factor for the run's combo
  float MultiplierForBounceCoins = 1.f; // coin factor for the run's bounces
  int ChunksSkipDistance = 0;           // chunks a high-power shot skips at StepForFirstSpace
  int ChunksSkipStep = 0;               // further chunks per power step above it
  bool ShowTutorial = false;
  float RewardWithTimerCooldownMin = 0.f;      // real seconds before a timed reward is offered
  float RewardWithTimerShowDuration = 0.f;     // seconds a timed reward stays offered
  float IncomeMagnificationMultiplier = 1.23f; // income factor per income step above 1
  int CoinUsualRarity = 0;                     // coin income of a Usual kid
  int CoinCoolRarity = 0;                      // coin income of a Cool kid
  int CoinSuperRarity = 0;                     // coin income of a Super kid
  int CoinRareRarity = 0;                      // coin income of a Rare kid
  int CoinEpicRarity = 0;                      // coin income of a Epic kid
  // Production intervals (seconds), each above 0: with 0 a kid would pay in every frame, so the
  // load refuses it. A tuning that leaves one out gets a minute.
  float GapUsualRarity = 60.f; // production interval of a Usual kid
  float GapCoolRarity = 60.f;  // production interval of a Cool kid
  float GapSuperRarity = 60.f; // production interval of a Super kid
  float GapRareRarity = 60.f;  // production interval of a Rare kid
  float GapEpicRarity = 60.f;  // production interval of a Epic kid

private:
  ZK_TuningRecords _records; // one per registered kind, read after the members above
};
