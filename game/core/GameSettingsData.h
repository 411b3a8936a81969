#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "game/core/Data.h"

#include <cstdint>

struct BowTuning;
struct LocationTuning;

// All gameplay numbers of the flight game: shot thresholds, flight velocities, spawn chances, push
// directions of every bouncer kind, coin drops, upgrade costs, space timings and kid incomes.
// Authored as "Data/ZK_GameSettingsData"; never written at run time. Fields are public because the
// improvements and the completion view read them directly; the defaults are a new asset's.
class ZK_GameSettingsData : public Data {
  ENG_TYPE(ZK_GameSettingsData)
public:
  void Reflect(eng::Fields& fields) override;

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
  // Fills the bouncer and spawner statics (TuningTargets.h).
  void CopyToStatics() const;

  eng::Vec2 ShotDirectionOnStart{1.f, 0.75f}; // direction of every bow shot before power and tension
  float ThresholdPowerIsHigh = 0.f;           // Power × Tension at or above: a high-power shot
  float ThresholdPowerIsMiddle = 0.f; // Power × Tension strictly above (and not high): a middle-power shot
  float FixYvelocityAscent = -20.f;   // lowest vertical velocity while slumping (negative)
  eng::Vec2 FixVelocityDiving{0.f, 0.f};    // velocity imposed every physics step of a dive
  float SpeedOutOfSpace = 4.f;              // time scale of a flight that is not high-power
  int StepForFirstSpace = 0;                // power step where shot power stops growing; reference step
  float SkyLine = 0.f;                      // height of re-entry into the earth location
  float SpaceGamePlayTime = 0.f;            // seconds the arrow flies in space
  int PowerStepIfBossNotShot = 0;           // highest power step while monster 7 was never shot
  float MaxTimeBetwenSatelliteSpawn = 10.f; // seconds
  float MinTimeBetwenSatelliteSpawn = 1.f;  // seconds
  int CoinDropsQuantitySatellite = 3;
  float MaxTimeBetwenCoinSpawn = 10.f; // seconds
  float MinTimeBetwenCoinSpawn = 1.f;  // seconds
  int StartCoins = 120000;             // coin balance of a new player; read sign-extended as unsigned 64-bit
  float BalloonsS1ProbabilityOfSpawn = 0.f; // chance (0..1) below StepForFirstSpace
  float BalloonsS2ProbabilityOfSpawn = 0.f; // chance (0..1) at or above StepForFirstSpace
  eng::Vec2 BalloonsShotDirection{0.f, 0.f};
  int CoinDropsQuantityBalloons = 2;
  float BombsProbabilityOfSpawn = 0.f;
  eng::Vec2 BombsShotDirection{0.f, 0.f};
  int CoinDropsQuantityBombs = 2;
  float PortalProbabilityOfSpawn = 0.f;
  eng::Vec2 PortalShotDirection{0.f, 0.f};
  int CoinDropsQuantityPortal = 2;
  float GeyserProbabilityOfSpawn = 0.f;
  eng::Vec2 GeyserShotDirection{0.f, 0.f};
  int CoinDropsQuantityGeyser = 2;
  float PercentagePowerReduction = 0.15f; // fraction (0..1) the small-slime push shrinks per bounce
  int SmallSlimesMinPerChunk = 1;
  int SmallSlimesMaxPerChunk = 1;
  eng::Vec2 SmallSlimeShotDirection{0.8f, 0.7f};      // small-slime push at the start of a run
  eng::Vec2 SmallSlimeMinShotDirection{0.5f, 0.375f}; // floor of the shrinking small-slime push
  float BigSlimesProbabilityOfSpawn = 0.2f;
  eng::Vec2 BigSlimeShotDirection{1.1f, 0.9f};
  int CoinDropsQuantitySlime = 15; // coins for a small slime
  int CoinDropsQuantityBigSlime = 50;
  float MashroomProbabilityOfSpawn = 0.f;
  eng::Vec2 MashroomShotDirection{0.8f, 0.7f};
  eng::Vec2 MashroomMinShotDirection{0.5f, 0.375f};
  int CoinDropsQuantityMashroom = 15;
  float MimikProbabilityOfSpawn = 0.f;
  int CoinDropsQuantityMimik = 0;
  eng::Vec2 MimikShotDirection{0.5f, 0.375f};
  float TrainProbabilityOfSpawn = 0.f;
  int CoinDropsQuantityTrain = 0;
  eng::Vec2 TrainShotDirection{0.5f, 0.375f};
  float TrainChuProbabilityOfSpawn = 0.f;
  int CoinDropsQuantityChuTrain = 0;
  eng::Vec2 TrainChuShotDirection{0.5f, 0.375f};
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
  float RewardWithTimerCooldownMin = 0.f;     // real seconds before a timed reward is offered
  float RewardWithTimerShowDuration = 0.f;    // seconds a timed reward stays offered
  eng::Vec2 MonsterShotDirection{1.1f, 0.9f}; // arrow push off a monster (z = 0 when read as 3D)
  int CoinDropsQuantityMonster = 50;
  float IncomeMagnificationMultiplier = 1.23f; // income factor per income step above 1
  int CoinUsualRarity = 0;                     // coin income of a Usual kid
  int CoinCoolRarity = 0;                      // coin income of a Cool kid
  int CoinSuperRarity = 0;                     // coin income of a Super kid
  int CoinRareRarity = 0;                      // coin income of a Rare kid
  int CoinEpicRarity = 0;                      // coin income of a Epic kid
  float GapUsualRarity = 0.f;                  // production interval of a Usual kid (seconds)
  float GapCoolRarity = 0.f;                   // production interval of a Cool kid (seconds)
  float GapSuperRarity = 0.f;                  // production interval of a Super kid (seconds)
  float GapRareRarity = 0.f;                   // production interval of a Rare kid (seconds)
  float GapEpicRarity = 0.f;                   // production interval of a Epic kid (seconds)
};
