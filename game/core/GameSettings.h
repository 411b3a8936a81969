#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/GameSettingsData.h"

#include <cstdint>
#include <memory>

// The game scene's tuning: picks the tuning asset of this build when it is created, copies some of
// it into the scene's bow, location manager and the bouncer and spawner statics, and answers every
// tuning value through read-only accessors named like the asset's fields.
class ZK_GameSettings : public eng::Component {
  ENG_TYPE(ZK_GameSettings)
public:
  void Reflect(eng::Fields& fields) override;

  // The settings component of the loaded scene, looked up on first use and remembered until that
  // object is destroyed; null when the scene has none.
  static ZK_GameSettings* Instance();
  static void ResetForTests() { _instance.Reset(); }

  // Selects the active asset and makes the copies. It must be the first component of the game
  // scene to wake, so every other one reads the copies from its own creation on.
  void Awake() override;

  // The asset a build uses: the full game's, else the stand-alone one.
  static std::shared_ptr<ZK_GameSettingsData> Select(bool isFullGame,
                                                     std::shared_ptr<ZK_GameSettingsData> fullGame,
                                                     std::shared_ptr<ZK_GameSettingsData> standAlone);

  // The active asset; a default one when nothing was selected, so the accessors always answer.
  const ZK_GameSettingsData& Active() const;

  // One accessor per field of the active asset, read at the moment of the call.
  eng::Vec2 ShotDirectionOnStart() const { return Active().ShotDirectionOnStart; }
  float ThresholdPowerIsHigh() const { return Active().ThresholdPowerIsHigh; }
  float ThresholdPowerIsMiddle() const { return Active().ThresholdPowerIsMiddle; }
  float FixYvelocityAscent() const { return Active().FixYvelocityAscent; }
  eng::Vec2 FixVelocityDiving() const { return Active().FixVelocityDiving; }
  float SpeedOutOfSpace() const { return Active().SpeedOutOfSpace; }
  int StepForFirstSpace() const { return Active().StepForFirstSpace; }
  float SkyLine() const { return Active().SkyLine; }
  float SpaceGamePlayTime() const { return Active().SpaceGamePlayTime; }
  int PowerStepIfBossNotShot() const { return Active().PowerStepIfBossNotShot; }
  float MaxTimeBetwenSatelliteSpawn() const { return Active().MaxTimeBetwenSatelliteSpawn; }
  float MinTimeBetwenSatelliteSpawn() const { return Active().MinTimeBetwenSatelliteSpawn; }
  int CoinDropsQuantitySatellite() const { return Active().CoinDropsQuantitySatellite; }
  float MaxTimeBetwenCoinSpawn() const { return Active().MaxTimeBetwenCoinSpawn; }
  float MinTimeBetwenCoinSpawn() const { return Active().MinTimeBetwenCoinSpawn; }
  uint64_t StartCoins() const { return Active().StartCoinsUnsigned(); }
  float BalloonsS1ProbabilityOfSpawn() const { return Active().BalloonsS1ProbabilityOfSpawn; }
  float BalloonsS2ProbabilityOfSpawn() const { return Active().BalloonsS2ProbabilityOfSpawn; }
  eng::Vec2 BalloonsShotDirection() const { return Active().BalloonsShotDirection; }
  int CoinDropsQuantityBalloons() const { return Active().CoinDropsQuantityBalloons; }
  float BombsProbabilityOfSpawn() const { return Active().BombsProbabilityOfSpawn; }
  eng::Vec2 BombsShotDirection() const { return Active().BombsShotDirection; }
  int CoinDropsQuantityBombs() const { return Active().CoinDropsQuantityBombs; }
  float PortalProbabilityOfSpawn() const { return Active().PortalProbabilityOfSpawn; }
  eng::Vec2 PortalShotDirection() const { return Active().PortalShotDirection; }
  int CoinDropsQuantityPortal() const { return Active().CoinDropsQuantityPortal; }
  float GeyserProbabilityOfSpawn() const { return Active().GeyserProbabilityOfSpawn; }
  eng::Vec2 GeyserShotDirection() const { return Active().GeyserShotDirection; }
  int CoinDropsQuantityGeyser() const { return Active().CoinDropsQuantityGeyser; }
  float PercentagePowerReduction() const { return Active().PercentagePowerReduction; }
  int SmallSlimesMinPerChunk() const { return Active().SmallSlimesMinPerChunk; }
  int SmallSlimesMaxPerChunk() const { return Active().SmallSlimesMaxPerChunk; }
  eng::Vec2 SmallSlimeShotDirection() const { return Active().SmallSlimeShotDirection; }
  eng::Vec2 SmallSlimeMinShotDirection() const { return Active().SmallSlimeMinShotDirection; }
  float BigSlimesProbabilityOfSpawn() const { return Active().BigSlimesProbabilityOfSpawn; }
  eng::Vec2 BigSlimeShotDirection() const { return Active().BigSlimeShotDirection; }
  int CoinDropsQuantitySlime() const { return Active().CoinDropsQuantitySlime; }
  int CoinDropsQuantityBigSlime() const { return Active().CoinDropsQuantityBigSlime; }
  float MashroomProbabilityOfSpawn() const { return Active().MashroomProbabilityOfSpawn; }
  eng::Vec2 MashroomShotDirection() const { return Active().MashroomShotDirection; }
  eng::Vec2 MashroomMinShotDirection() const { return Active().MashroomMinShotDirection; }
  int CoinDropsQuantityMashroom() const { return Active().CoinDropsQuantityMashroom; }
  float MimikProbabilityOfSpawn() const { return Active().MimikProbabilityOfSpawn; }
  int CoinDropsQuantityMimik() const { return Active().CoinDropsQuantityMimik; }
  eng::Vec2 MimikShotDirection() const { return Active().MimikShotDirection; }
  float TrainProbabilityOfSpawn() const { return Active().TrainProbabilityOfSpawn; }
  int CoinDropsQuantityTrain() const { return Active().CoinDropsQuantityTrain; }
  eng::Vec2 TrainShotDirection() const { return Active().TrainShotDirection; }
  float TrainChuProbabilityOfSpawn() const { return Active().TrainChuProbabilityOfSpawn; }
  int CoinDropsQuantityChuTrain() const { return Active().CoinDropsQuantityChuTrain; }
  eng::Vec2 TrainChuShotDirection() const { return Active().TrainChuShotDirection; }
  float ArrowsProbabilityOfSpawnInEarth() const { return Active().ArrowsProbabilityOfSpawnInEarth; }
  float ArrowsProbabilityOfSpawnInSpace() const { return Active().ArrowsProbabilityOfSpawnInSpace; }
  int StartCostUpgradePower() const { return Active().StartCostUpgradePower; }
  float MultiplierCostUpgradePower() const { return Active().MultiplierCostUpgradePower; }
  int StartCostUpgradeBounce() const { return Active().StartCostUpgradeBounce; }
  float MultiplierCostUpgradeBounce() const { return Active().MultiplierCostUpgradeBounce; }
  int StartCostUpgradeIncome() const { return Active().StartCostUpgradeIncome; }
  float MultiplierCostUpgradeIncome() const { return Active().MultiplierCostUpgradeIncome; }
  float MultiplierForComboCoins() const { return Active().MultiplierForComboCoins; }
  float MultiplierForBounceCoins() const { return Active().MultiplierForBounceCoins; }
  int ChunksSkipDistance() const { return Active().ChunksSkipDistance; }
  int ChunksSkipStep() const { return Active().ChunksSkipStep; }
  bool ShowTutorial() const { return Active().ShowTutorial; }
  float RewardWithTimerCooldownMin() const { return Active().RewardWithTimerCooldownMin; }
  float RewardWithTimerShowDuration() const { return Active().RewardWithTimerShowDuration; }
  eng::Vec3 MonsterShotDirection() const { return {Active().MonsterShotDirection, 0.f}; }
  int CoinDropsQuantityMonster() const { return Active().CoinDropsQuantityMonster; }
  float IncomeMagnificationMultiplier() const { return Active().IncomeMagnificationMultiplier; }
  int CoinUsualRarity() const { return Active().CoinUsualRarity; }
  int CoinCoolRarity() const { return Active().CoinCoolRarity; }
  int CoinSuperRarity() const { return Active().CoinSuperRarity; }
  int CoinRareRarity() const { return Active().CoinRareRarity; }
  int CoinEpicRarity() const { return Active().CoinEpicRarity; }
  float GapUsualRarity() const { return Active().GapUsualRarity; }
  float GapCoolRarity() const { return Active().GapCoolRarity; }
  float GapSuperRarity() const { return Active().GapSuperRarity; }
  float GapRareRarity() const { return Active().GapRareRarity; }
  float GapEpicRarity() const { return Active().GapEpicRarity; }

private:
  std::shared_ptr<ZK_GameSettingsData> _QV_GameSettings; // the full-game build's asset
  std::shared_ptr<ZK_GameSettingsData> _ZK_GameSettings; // the stand-alone build's asset
  std::shared_ptr<ZK_GameSettingsData> _gameSettings;    // the active asset; set in Awake

  static inline eng::Ref<ZK_GameSettings> _instance;
};
