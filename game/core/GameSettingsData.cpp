/*
 * Loads the game's tuning numbers from one asset document and turns them into values the game
 * uses. Reflect reads the plain members first, then passes the same fields object to the per-kind
 * records, so both share one set of keys. UpgradeCost works out prices from numbers passed to it,
 * while the CopyTo overloads hand a few members to the bow and the location, which then hold their
 * own copies.
 */
#include "game/core/GameSettingsData.h"

#include "engine/core/Registry.h"
#include "game/core/BowTuning.h"
#include "game/core/LocationTuning.h"
#include "game/core/TuningRecords.h"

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
  fields.Field("StartCoins", StartCoins);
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
  fields.Field("IncomeMagnificationMultiplier", IncomeMagnificationMultiplier);
  fields.Field("CoinUsualRarity", CoinUsualRarity);
  fields.Field("CoinCoolRarity", CoinCoolRarity);
  fields.Field("CoinSuperRarity", CoinSuperRarity);
  fields.Field("CoinRareRarity", CoinRareRarity);
  fields.Field("CoinEpicRarity", CoinEpicRarity);
  // The five gaps go through tuning::Interval, so a load also refuses a negative, infinite or
  // not-a-number gap, not just 0.
  tuning::Interval(fields, "GapUsualRarity", GapUsualRarity);
  tuning::Interval(fields, "GapCoolRarity", GapCoolRarity);
  tuning::Interval(fields, "GapSuperRarity", GapSuperRarity);
  tuning::Interval(fields, "GapRareRarity", GapRareRarity);
  tuning::Interval(fields, "GapEpicRarity", GapEpicRarity);
  // The same fields, so the loader's unknown-member check sees every record's keys as known.
  _records.Reflect(fields);
}

uint64_t ZK_GameSettingsData::UpgradeCost(int startCost, float multiplier, int step) {
  float cost = static_cast<float>(startCost);
  // Once the cost is 0 or past every float, further factors change nothing: a damaged huge step
  // returns at once.
  for (int i = 1; i < step && cost != 0.f && std::isfinite(cost); ++i)
    cost *= multiplier;
  // A float outside the target range has no defined conversion; saturate instead.
  if (!(cost > 0.f))
    return 0;
  // The largest 64-bit number has no exact float, so the test uses 2^64 itself; the next float
  // below it still fits. Infinity ends up here too.
  if (cost >= 18446744073709551616.f) // 2^64
    return std::numeric_limits<uint64_t>::max();
  // The fraction is dropped only here, at the end, so rounding does not build up from step to
  // step.
  return static_cast<uint64_t>(cost);
}

// The start direction is the one value whose name changes on the way, to FirstFlyDirection.
void ZK_GameSettingsData::CopyTo(BowTuning& bow) const {
  bow.FirstFlyDirection = ShotDirectionOnStart;
  bow.FixYvelocityAscent = FixYvelocityAscent;
  bow.FixVelocityDiving = FixVelocityDiving;
  bow.ThresholdPowerIsHigh = ThresholdPowerIsHigh;
  bow.ThresholdPowerIsMiddle = ThresholdPowerIsMiddle;
}

void ZK_GameSettingsData::CopyTo(LocationTuning& location) const { location.SkyLine = SkyLine; }
