#pragma once

#include "engine/core/Math.h"

namespace eng {
class Fields;
}

// The tuning records of the bouncer and monster kinds whose classes do not exist yet. Each record
// moves, with its ZK_REGISTER_TUNING line from KindTuning.cpp, into its kind's own header and source
// once the kind has a class; readers keep calling ZK_GameSettings::Tuning<Record>(). Keys are those
// of Data/ZK_GameSettingsData. A push is the arrow's velocity change (x forward, y up) off the
// bouncer at power 1; a chance is 0..1 per chunk; defaults are a new asset's. Records are read-only:
// a kind whose push shrinks during a run keeps the shrunk copy itself, so the next run starts from
// the asset again.

// A mimic: a bouncer.
struct ZK_MimikTuning {
  void Reflect(eng::Fields& fields);
  float ProbabilityOfSpawn = 0.f;
  eng::Vec2 ShotDirection{0.5f, 0.375f};
  int CoinDrops = 0;
};

// A train: a bouncer.
struct ZK_TrainTuning {
  void Reflect(eng::Fields& fields);
  float ProbabilityOfSpawn = 0.f;
  eng::Vec2 ShotDirection{0.5f, 0.375f};
  int CoinDrops = 0;
};

// A chu-train: the small train, a bouncer of its own.
struct ZK_TrainChuTuning {
  void Reflect(eng::Fields& fields);
  float ProbabilityOfSpawn = 0.f;
  eng::Vec2 ShotDirection{0.5f, 0.375f};
  int CoinDrops = 0;
};

// A satellite: made at random intervals, drops coins when hit.
struct ZK_SatelliteTuning {
  void Reflect(eng::Fields& fields);
  float MaxTimeBetweenSpawns = 10.f; // seconds of game time
  float MinTimeBetweenSpawns = 1.f;  // seconds of game time
  int CoinDrops = 3;
};

// A coin floating in space, made at random intervals.
struct ZK_CoinTuning {
  void Reflect(eng::Fields& fields);
  float MaxTimeBetweenSpawns = 10.f; // seconds of game time
  float MinTimeBetweenSpawns = 1.f;  // seconds of game time
};

// A monster the arrow flies into with all its children on: it throws the arrow on.
struct ZK_MonsterTuning {
  void Reflect(eng::Fields& fields);
  eng::Vec2 ShotDirection{1.1f, 0.9f}; // in the flight plane (z = 0)
  int CoinDrops = 50;
};
