#include "game/core/GameSettingsData.h"

#include "engine/core/Registry.h"
#include "game/core/TuningTargets.h"

#include <cmath>
#include <limits>

ENG_REGISTER_ASSET(ZK_GameSettingsData);

void ZK_GameSettingsData::Reflect(eng::Fields& fields) {
  fields.Field("ShotDirectionOnStart", ShotDirectionOnStart);
  fields.Field("ThresholdPowerIsHigh", ThresholdPowerIsHigh);
  fields.Field("ThresholdPowerIsMiddle", ThresholdPowerIsMiddle);
  fields.Field("FixYvelocityAscent", FixYvelocityAscent);
  fields.Field("FixVelocityDiving", FixVelocityDiving);
  fields.Field("SpeedOutOfSpace", SpeedOutOfSpace);
  fields.Field("StepForFirstSpace", StepForFirstSpace);
  fields.Field("SkyLine", SkyLine);
  fields.Field("SpaceGamePlayTime", SpaceGamePlayTime);
  fields.Field("PowerStepIfBossNotShot", PowerStepIfBossNotShot);
  fields.Field("MaxTimeBetwenSatelliteSpawn", MaxTimeBetwenSatelliteSpawn);
  fields.Field("MinTimeBetwenSatelliteSpawn", MinTimeBetwenSatelliteSpawn);
  fields.Field("CoinDropsQuantitySatellite", CoinDropsQuantitySatellite);
  fields.Field("MaxTimeBetwenCoinSpawn", MaxTimeBetwenCoinSpawn);
  fields.Field("MinTimeBetwenCoinSpawn", MinTimeBetwenCoinSpawn);
  fields.Field("StartCoins", StartCoins);
  fields.Field("BalloonsS1ProbabilityOfSpawn", BalloonsS1ProbabilityOfSpawn);
  fields.Field("BalloonsS2ProbabilityOfSpawn", BalloonsS2ProbabilityOfSpawn);
  fields.Field("BalloonsShotDirection", BalloonsShotDirection);
  fields.Field("CoinDropsQuantityBalloons", CoinDropsQuantityBalloons);
  fields.Field("BombsProbabilityOfSpawn", BombsProbabilityOfSpawn);
  fields.Field("BombsShotDirection", BombsShotDirection);
  fields.Field("CoinDropsQuantityBombs", CoinDropsQuantityBombs);
  fields.Field("PortalProbabilityOfSpawn", PortalProbabilityOfSpawn);
  fields.Field("PortalShotDirection", PortalShotDirection);
  fields.Field("CoinDropsQuantityPortal", CoinDropsQuantityPortal);
  fields.Field("GeyserProbabilityOfSpawn", GeyserProbabilityOfSpawn);
  fields.Field("GeyserShotDirection", GeyserShotDirection);
  fields.Field("CoinDropsQuantityGeyser", CoinDropsQuantityGeyser);
  fields.Field("PercentagePowerReduction", PercentagePowerReduction);
  fields.Field("SmallSlimesMinPerChunk", SmallSlimesMinPerChunk);
  fields.Field("SmallSlimesMaxPerChunk", SmallSlimesMaxPerChunk);
  fields.Field("SmallSlimeShotDirection", SmallSlimeShotDirection);
  fields.Field("SmallSlimeMinShotDirection", SmallSlimeMinShotDirection);
  fields.Field("BigSlimesProbabilityOfSpawn", BigSlimesProbabilityOfSpawn);
  fields.Field("BigSlimeShotDirection", BigSlimeShotDirection);
  fields.Field("CoinDropsQuantitySlime", CoinDropsQuantitySlime);
  fields.Field("CoinDropsQuantityBigSlime", CoinDropsQuantityBigSlime);
  fields.Field("MashroomProbabilityOfSpawn", MashroomProbabilityOfSpawn);
  fields.Field("MashroomShotDirection", MashroomShotDirection);
  fields.Field("MashroomMinShotDirection", MashroomMinShotDirection);
  fields.Field("CoinDropsQuantityMashroom", CoinDropsQuantityMashroom);
  fields.Field("MimikProbabilityOfSpawn", MimikProbabilityOfSpawn);
  fields.Field("CoinDropsQuantityMimik", CoinDropsQuantityMimik);
  fields.Field("MimikShotDirection", MimikShotDirection);
  fields.Field("TrainProbabilityOfSpawn", TrainProbabilityOfSpawn);
  fields.Field("CoinDropsQuantityTrain", CoinDropsQuantityTrain);
  fields.Field("TrainShotDirection", TrainShotDirection);
  fields.Field("TrainChuProbabilityOfSpawn", TrainChuProbabilityOfSpawn);
  fields.Field("CoinDropsQuantityChuTrain", CoinDropsQuantityChuTrain);
  fields.Field("TrainChuShotDirection", TrainChuShotDirection);
  fields.Field("ArrowsProbabilityOfSpawnInEarth", ArrowsProbabilityOfSpawnInEarth);
  fields.Field("ArrowsProbabilityOfSpawnInSpace", ArrowsProbabilityOfSpawnInSpace);
  fields.Field("StartCostUpgradePower", StartCostUpgradePower);
  fields.Field("MultiplierCostUpgradePower", MultiplierCostUpgradePower);
  fields.Field("StartCostUpgradeBounce", StartCostUpgradeBounce);
  fields.Field("MultiplierCostUpgradeBounce", MultiplierCostUpgradeBounce);
  fields.Field("StartCostUpgradeIncome", StartCostUpgradeIncome);
  fields.Field("MultiplierCostUpgradeIncome", MultiplierCostUpgradeIncome);
  fields.Field("MultiplierForComboCoins", MultiplierForComboCoins);
  fields.Field("MultiplierForBounceCoins", MultiplierForBounceCoins);
  fields.Field("ChunksSkipDistance", ChunksSkipDistance);
  fields.Field("ChunksSkipStep", ChunksSkipStep);
  fields.Field("ShowTutorial", ShowTutorial);
  fields.Field("RewardWithTimerCooldownMin", RewardWithTimerCooldownMin);
  fields.Field("RewardWithTimerShowDuration", RewardWithTimerShowDuration);
  fields.Field("MonsterShotDirection", MonsterShotDirection);
  fields.Field("CoinDropsQuantityMonster", CoinDropsQuantityMonster);
  fields.Field("IncomeMagnificationMultiplier", IncomeMagnificationMultiplier);
  fields.Field("CoinUsualRarity", CoinUsualRarity);
  fields.Field("CoinCoolRarity", CoinCoolRarity);
  fields.Field("CoinSuperRarity", CoinSuperRarity);
  fields.Field("CoinRareRarity", CoinRareRarity);
  fields.Field("CoinEpicRarity", CoinEpicRarity);
  fields.Field("GapUsualRarity", GapUsualRarity);
  fields.Field("GapCoolRarity", GapCoolRarity);
  fields.Field("GapSuperRarity", GapSuperRarity);
  fields.Field("GapRareRarity", GapRareRarity);
  fields.Field("GapEpicRarity", GapEpicRarity);
}

uint64_t ZK_GameSettingsData::UpgradeCost(int startCost, float multiplier, int step) {
  float cost = static_cast<float>(startCost);
  for (int i = 1; i < step; ++i)
    cost *= multiplier;
  // A float outside the target range has no defined conversion; saturate instead.
  if (!(cost > 0.f))
    return 0;
  if (cost >= 18446744073709551616.f) // 2^64
    return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(cost);
}

void ZK_GameSettingsData::CopyTo(BowTuning& bow) const {
  bow.FirstFlyDirection = ShotDirectionOnStart;
  bow.FixYvelocityAscent = FixYvelocityAscent;
  bow.FixVelocityDiving = FixVelocityDiving;
  bow.ThresholdPowerIsHigh = ThresholdPowerIsHigh;
  bow.ThresholdPowerIsMiddle = ThresholdPowerIsMiddle;
}

void ZK_GameSettingsData::CopyTo(LocationTuning& location) const { location.SkyLine = SkyLine; }

void ZK_GameSettingsData::CopyToStatics() const {
  ZK_ObjectsOnChunkSpawnerStatics::ArrowsProbabilityOfSpawn = ArrowsProbabilityOfSpawnInEarth;
  ZK_BalloonStatics::ShotDirection = BalloonsShotDirection;
  ZK_BombSpawnerStatics::ProbabilityOfSpawn = BombsProbabilityOfSpawn;
  ZK_BombStatics::ShotDirection = BombsShotDirection;
  ZK_SlimeSpawnerStatics::SmallSlimesMinPerChunk = SmallSlimesMinPerChunk;
  ZK_SlimeSpawnerStatics::SmallSlimesMaxPerChunk = SmallSlimesMaxPerChunk;
  ZK_SlimeSpawnerStatics::BigSlimesProbabilityOfSpawn = BigSlimesProbabilityOfSpawn;
  ZK_SlimeStatics::BigSlimeShotDirection = BigSlimeShotDirection;
  ZK_SlimeStatics::PercentagePowerReduction = PercentagePowerReduction;
  ZK_SlimeStatics::SmallSlimeShotDirection = SmallSlimeShotDirection;
  ZK_SlimeStatics::SmallSlimeMinShotDirection = SmallSlimeMinShotDirection;
  ZK_MashroomSpawnerStatics::ProbabilityOfSpawn = MashroomProbabilityOfSpawn;
  ZK_MashroomStatics::ShotDirection = MashroomShotDirection;
  ZK_MashroomStatics::MinShotDirection = MashroomMinShotDirection;
  ZK_MimikSpawnerStatics::ProbabilityOfSpawn = MimikProbabilityOfSpawn;
  ZK_MimikStatics::ShotDirection = MimikShotDirection;
  ZK_PortalSpawnerStatics::ProbabilityOfSpawn = PortalProbabilityOfSpawn;
  ZK_PortalStatics::ShotDirection = PortalShotDirection;
  ZK_GeyserSpawnerStatics::ProbabilityOfSpawn = GeyserProbabilityOfSpawn;
  ZK_GeyserStatics::ShotDirection = GeyserShotDirection;
  ZK_TrainSpawnerStatics::ProbabilityOfSpawn = TrainProbabilityOfSpawn;
  ZK_TrainStatics::ShotDirection = TrainShotDirection;
  ZK_TrainChuSpawnerStatics::ProbabilityOfSpawn = TrainChuProbabilityOfSpawn;
  ZK_TrainChuStatics::ShotDirection = TrainChuShotDirection;
}
