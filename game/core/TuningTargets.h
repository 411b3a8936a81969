#pragma once

#include "engine/core/Math.h"

// The places outside the tuning asset that receive copies of its values when the game scene's
// ZK_GameSettings is created. The bow, the location manager and the bouncer and spawner classes do
// not exist yet; each struct here holds what one of them will own.
//
// The static structs are process-wide: they keep their values across scene reloads until the next
// creation of ZK_GameSettings overwrites them (which is what restores the small-slime push after a
// run shrank it). The bouncer and spawner classes will own these statics; the simplest move is for
// each class to derive its struct (class ZK_Balloon : ..., public ZK_BalloonStatics), so that
// ZK_Balloon::ShotDirection names the same variable the copy step fills. Defaults are those of a
// new tuning asset.

// Per-bow copies, applied to the scene's bow when it exists at the settings' creation. Defaults are
// the bow's own: a bow that misses the copy keeps them.
struct BowTuning {
  eng::Vec2 FirstFlyDirection{1.f, 0.75f}; // launch direction before power and tension
  float FixYvelocityAscent = -20.f;        // slump fall-speed cap (negative, units per second)
  eng::Vec2 FixVelocityDiving{0.f, 0.f};   // velocity imposed every physics step of a dive
  float ThresholdPowerIsHigh = 0.f;        // Power × Tension at or above: a high-power shot
  float ThresholdPowerIsMiddle = 0.f;      // Power × Tension strictly above (and not high): middle
};

// Per-location-manager copy.
struct LocationTuning {
  float SkyLine = 0.f; // height at which the arrow re-enters the earth location
};

struct ZK_ObjectsOnChunkSpawnerStatics {
  static inline float ArrowsProbabilityOfSpawn = 0.f; // chance (0..1) a chunk carries an arrow pickup
};

struct ZK_BalloonStatics {
  static inline eng::Vec2 ShotDirection{0.f, 0.f};
  // Balloons drift only while true; the bow stops them while the arrow flies into a monster.
  static inline bool CanMove = true;
};

struct ZK_BombSpawnerStatics {
  static inline float ProbabilityOfSpawn = 0.f;
};

struct ZK_BombStatics {
  static inline eng::Vec2 ShotDirection{0.f, 0.f};
  // Like the balloons' flag.
  static inline bool CanMove = true;
};

struct ZK_SlimeSpawnerStatics {
  // Run counters of the slime spawners; every game scene starts them at 0.
  static inline int QuantitySpawners = 0;
  static inline int IgnoreBounceQuantity = 0;
  static inline int SmallSlimesMinPerChunk = 1;
  static inline int SmallSlimesMaxPerChunk = 1;
  static inline float BigSlimesProbabilityOfSpawn = 0.2f;
};

struct ZK_SlimeStatics {
  static inline eng::Vec2 BigSlimeShotDirection{1.1f, 0.9f};
  static inline float PercentagePowerReduction = 0.15f; // shrink (0..1) per small-slime bounce
  // Shrunk in place during a run; the copy at the next scene load restores it.
  static inline eng::Vec2 SmallSlimeShotDirection{0.8f, 0.7f};
  static inline eng::Vec2 SmallSlimeMinShotDirection{0.5f, 0.375f};
};

struct ZK_MashroomSpawnerStatics {
  static inline float ProbabilityOfSpawn = 0.f;
};

struct ZK_MashroomStatics {
  static inline eng::Vec2 ShotDirection{0.8f, 0.7f};
  static inline eng::Vec2 MinShotDirection{0.5f, 0.375f};
};

struct ZK_MimikSpawnerStatics {
  static inline float ProbabilityOfSpawn = 0.f;
};

struct ZK_MimikStatics {
  static inline eng::Vec2 ShotDirection{0.5f, 0.375f};
};

struct ZK_PortalSpawnerStatics {
  static inline float ProbabilityOfSpawn = 0.f;
};

struct ZK_PortalStatics {
  static inline eng::Vec2 ShotDirection{0.f, 0.f};
};

struct ZK_GeyserSpawnerStatics {
  static inline float ProbabilityOfSpawn = 0.f;
};

struct ZK_GeyserStatics {
  static inline eng::Vec2 ShotDirection{0.f, 0.f};
};

struct ZK_TrainSpawnerStatics {
  static inline float ProbabilityOfSpawn = 0.f;
};

struct ZK_TrainStatics {
  static inline eng::Vec2 ShotDirection{0.5f, 0.375f};
};

struct ZK_TrainChuSpawnerStatics {
  static inline float ProbabilityOfSpawn = 0.f;
};

struct ZK_TrainChuStatics {
  static inline eng::Vec2 ShotDirection{0.5f, 0.375f};
};
