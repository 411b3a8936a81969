#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "game/core/Data.h"

#include <vector>

// One stretch of the endless world: the chunk templates it is built from, in order, and the fog
// colour the scene fades to on entering it. Authored under "Data/Biomes/"; never written at run time.
class ZK_BiomeData : public Data {
  ENG_TYPE(ZK_BiomeData)
public:
  // One entry of the biome's sequence: a chunk template laid QuantityRepetitions + 1 times in a row.
  struct ChunkData {
    eng::ResourcePath Template;  // a template whose root carries ZK_Chunk
    int QuantityRepetitions = 0; // extra uses after the first; 0 or more

    void Reflect(eng::Fields& fields);
  };

  // Fails the load on a biome without chunks or a negative repetition count, so a broken sequence
  // is reported with its file instead of stalling the world later.
  void Reflect(eng::Fields& fields) override;

  eng::Color FogColor{0.56f, 0.85f, 1.f, 1.f}; // the scene's fog colour inside this biome
  eng::Color Color{1.f, 1.f, 1.f, 1.f};        // authored for the interface; the world ignores it
  std::vector<ChunkData> Chunks;               // in travel order; never empty after a load
};
