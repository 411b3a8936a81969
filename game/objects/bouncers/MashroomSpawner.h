#pragma once

#include "engine/core/RunWide.h"
#include "game/objects/bouncers/BouncerSpawnerBase.h"

// Stands now and then a mushroom at one of its chunk's ground points.
class ZK_MashroomSpawner : public ZK_GroundSpawnerBase {
  ENG_TYPE(ZK_MashroomSpawner)
public:
  // Height of the mushroom's foot over the chunk's origin.
  static constexpr float Height = 12.f;
  // The chance per chunk, copied from the tuning at every load of the game scene.
  static inline eng::RunWide<float> ProbabilityOfSpawn{0.f};

  void Reflect(eng::Fields& fields) override;

protected:
  void Spawn() override { PlaceWithChance(_mashroom, ProbabilityOfSpawn, Height); }

private:
  eng::ResourcePath _mashroom;
};
