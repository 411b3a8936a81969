#include "game/core/KindTuning.h"

#include "engine/core/Fields.h"
#include "game/core/TuningRecords.h"

ZK_REGISTER_TUNING(ZK_BalloonTuning);
ZK_REGISTER_TUNING(ZK_BombTuning);
ZK_REGISTER_TUNING(ZK_SlimeTuning);
ZK_REGISTER_TUNING(ZK_MashroomTuning);
ZK_REGISTER_TUNING(ZK_MimikTuning);
ZK_REGISTER_TUNING(ZK_PortalTuning);
ZK_REGISTER_TUNING(ZK_GeyserTuning);
ZK_REGISTER_TUNING(ZK_TrainTuning);
ZK_REGISTER_TUNING(ZK_TrainChuTuning);
ZK_REGISTER_TUNING(ZK_SatelliteTuning);
ZK_REGISTER_TUNING(ZK_CoinTuning);
ZK_REGISTER_TUNING(ZK_MonsterTuning);

void ZK_BalloonTuning::Reflect(eng::Fields& fields) {
  fields.Field("BalloonsS1ProbabilityOfSpawn", ProbabilityOfSpawnS1);
  fields.Field("BalloonsS2ProbabilityOfSpawn", ProbabilityOfSpawnS2);
  fields.Field("BalloonsShotDirection", ShotDirection);
  fields.Field("CoinDropsQuantityBalloons", CoinDrops);
}

void ZK_BombTuning::Reflect(eng::Fields& fields) {
  fields.Field("BombsProbabilityOfSpawn", ProbabilityOfSpawn);
  fields.Field("BombsShotDirection", ShotDirection);
  fields.Field("CoinDropsQuantityBombs", CoinDrops);
}

void ZK_SlimeTuning::Reflect(eng::Fields& fields) {
  fields.Field("PercentagePowerReduction", PercentagePowerReduction);
  fields.Field("SmallSlimesMinPerChunk", SmallSlimesMinPerChunk);
  fields.Field("SmallSlimesMaxPerChunk", SmallSlimesMaxPerChunk);
  fields.Field("SmallSlimeShotDirection", SmallSlimeShotDirection);
  fields.Field("SmallSlimeMinShotDirection", SmallSlimeMinShotDirection);
  fields.Field("BigSlimesProbabilityOfSpawn", BigSlimesProbabilityOfSpawn);
  fields.Field("BigSlimeShotDirection", BigSlimeShotDirection);
  fields.Field("CoinDropsQuantitySlime", CoinDropsSmall);
  fields.Field("CoinDropsQuantityBigSlime", CoinDropsBig);
}

void ZK_MashroomTuning::Reflect(eng::Fields& fields) {
  fields.Field("MashroomProbabilityOfSpawn", ProbabilityOfSpawn);
  fields.Field("MashroomShotDirection", ShotDirection);
  fields.Field("MashroomMinShotDirection", MinShotDirection);
  fields.Field("CoinDropsQuantityMashroom", CoinDrops);
}

void ZK_MimikTuning::Reflect(eng::Fields& fields) {
  fields.Field("MimikProbabilityOfSpawn", ProbabilityOfSpawn);
  fields.Field("CoinDropsQuantityMimik", CoinDrops);
  fields.Field("MimikShotDirection", ShotDirection);
}

void ZK_PortalTuning::Reflect(eng::Fields& fields) {
  fields.Field("PortalProbabilityOfSpawn", ProbabilityOfSpawn);
  fields.Field("PortalShotDirection", ShotDirection);
  fields.Field("CoinDropsQuantityPortal", CoinDrops);
}

void ZK_GeyserTuning::Reflect(eng::Fields& fields) {
  fields.Field("GeyserProbabilityOfSpawn", ProbabilityOfSpawn);
  fields.Field("GeyserShotDirection", ShotDirection);
  fields.Field("CoinDropsQuantityGeyser", CoinDrops);
}

void ZK_TrainTuning::Reflect(eng::Fields& fields) {
  fields.Field("TrainProbabilityOfSpawn", ProbabilityOfSpawn);
  fields.Field("CoinDropsQuantityTrain", CoinDrops);
  fields.Field("TrainShotDirection", ShotDirection);
}

void ZK_TrainChuTuning::Reflect(eng::Fields& fields) {
  fields.Field("TrainChuProbabilityOfSpawn", ProbabilityOfSpawn);
  fields.Field("CoinDropsQuantityChuTrain", CoinDrops);
  fields.Field("TrainChuShotDirection", ShotDirection);
}

void ZK_SatelliteTuning::Reflect(eng::Fields& fields) {
  fields.Field("MaxTimeBetwenSatelliteSpawn", MaxTimeBetweenSpawns);
  fields.Field("MinTimeBetwenSatelliteSpawn", MinTimeBetweenSpawns);
  fields.Field("CoinDropsQuantitySatellite", CoinDrops);
}

void ZK_CoinTuning::Reflect(eng::Fields& fields) {
  fields.Field("MaxTimeBetwenCoinSpawn", MaxTimeBetweenSpawns);
  fields.Field("MinTimeBetwenCoinSpawn", MinTimeBetweenSpawns);
}

void ZK_MonsterTuning::Reflect(eng::Fields& fields) {
  fields.Field("MonsterShotDirection", ShotDirection);
  fields.Field("CoinDropsQuantityMonster", CoinDrops);
}
