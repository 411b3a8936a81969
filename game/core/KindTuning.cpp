/*
 * Ties each kind's record to its keys in the shared tuning document and registers the record
 * types. Every Reflect picks the range check that suits each value, so a bad number is refused
 * while loading. All kinds read from one flat document, which is why each key carries the name of
 * its kind.
 */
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
  tuning::Chance(fields, "MimikProbabilityOfSpawn", ProbabilityOfSpawn);
  tuning::Count(fields, "CoinDropsQuantityMimik", CoinDrops);
  tuning::Push(fields, "MimikShotDirection", ShotDirection);
}

void ZK_TrainTuning::Reflect(eng::Fields& fields) {
  tuning::Chance(fields, "TrainProbabilityOfSpawn", ProbabilityOfSpawn);
  tuning::Count(fields, "CoinDropsQuantityTrain", CoinDrops);
  tuning::Push(fields, "TrainShotDirection", ShotDirection);
}

void ZK_TrainChuTuning::Reflect(eng::Fields& fields) {
  tuning::Chance(fields, "TrainChuProbabilityOfSpawn", ProbabilityOfSpawn);
  // The key says ChuTrain where the other two say TrainChu; it has to match the document, not the
  // type's name.
  tuning::Count(fields, "CoinDropsQuantityChuTrain", CoinDrops);
  tuning::Push(fields, "TrainChuShotDirection", ShotDirection);
}

void ZK_SatelliteTuning::Reflect(eng::Fields& fields) {
  // "Betwen" is how the document's key is spelled; correcting it here alone would leave the
  // authored value unread.
  tuning::Seconds(fields, "MaxTimeBetwenSatelliteSpawn", MaxTimeBetweenSpawns);
  tuning::Seconds(fields, "MinTimeBetwenSatelliteSpawn", MinTimeBetweenSpawns);
  tuning::Count(fields, "CoinDropsQuantitySatellite", CoinDrops);
}

void ZK_CoinTuning::Reflect(eng::Fields& fields) {
  tuning::Seconds(fields, "MaxTimeBetwenCoinSpawn", MaxTimeBetweenSpawns);
  tuning::Seconds(fields, "MinTimeBetwenCoinSpawn", MinTimeBetweenSpawns);
}

void ZK_MonsterTuning::Reflect(eng::Fields& fields) {
  tuning::Push(fields, "MonsterShotDirection", ShotDirection);
  tuning::Count(fields, "CoinDropsQuantityMonster", CoinDrops);
}
