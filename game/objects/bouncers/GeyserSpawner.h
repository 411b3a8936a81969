#pragma once

#include "engine/core/RunWide.h"
#include "game/objects/bouncers/BouncerSpawnerBase.h"

// Stands now and then a geyser at one of its chunk's ground points. Only chunks whose template
// carries one have geysers: the per-chunk spawner makes none.
class ZK_GeyserSpawner : public ZK_GroundSpawnerBase {
  ENG_TYPE(ZK_GeyserSpawner)
public:
  // The chance per chunk, copied from the tuning at every load of the game scene.
  static inline eng::RunWide<float> ProbabilityOfSpawn{0.f};

  void Reflect(eng::Fields& fields) override;

protected:
  void Spawn() override { PlaceWithChance(_geyser, ProbabilityOfSpawn, 0.f); }

private:
  eng::ResourcePath _geyser;
};
