#pragma once

#include "engine/core/Fields.h"
#include "game/core/Data.h"

#include <memory>
#include <vector>

class ZK_BiomeData;

// The route of the endless world: its biomes in travel order. Authored as "Data/ZK_WorldData";
// never written at run time.
class ZK_WorldData : public Data {
  ENG_TYPE(ZK_WorldData)
public:
  // Fails the load on an empty or missing biome list, or a biome entry left null, so the world
  // never starts without a sequence to follow.
  void Reflect(eng::Fields& fields) override;

  std::vector<std::shared_ptr<ZK_BiomeData>> Biomes; // never empty and never null after a load
};
