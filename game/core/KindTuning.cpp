#include "game/core/KindTuning.h"

#include "engine/core/Fields.h"
#include "game/core/TuningRecords.h"

ZK_REGISTER_TUNING(ZK_MimikTuning);
ZK_REGISTER_TUNING(ZK_TrainTuning);
ZK_REGISTER_TUNING(ZK_TrainChuTuning);
ZK_REGISTER_TUNING(ZK_SatelliteTuning);
ZK_REGISTER_TUNING(ZK_CoinTuning);
ZK_REGISTER_TUNING(ZK_MonsterTuning);

void ZK_MimikTuning::Reflect(eng::Fields& fields) {
  fields.Field("MimikProbabilityOfSpawn", ProbabilityOfSpawn);
  fields.Field("CoinDropsQuantityMimik", CoinDrops);
  fields.Field("MimikShotDirection", ShotDirection);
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
