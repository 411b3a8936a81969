/*
 * Registers the world asset type and reads its biome list, failing the load when the list is empty
 * or an entry is null.
 */
#include "game/world/WorldData.h"

#include "engine/core/Registry.h"
#include "game/world/BiomeData.h"

#include <algorithm>

ENG_REGISTER_ASSET(ZK_WorldData);

void ZK_WorldData::Reflect(eng::Fields& fields) {
  fields.Field("Biomes", Biomes);
  if (Biomes.empty())
    fields.Context().Fail("a world needs at least one biome in \"Biomes\"");
  if (std::ranges::any_of(Biomes, [](const auto& biome) { return biome == nullptr; }))
    fields.Context().Fail("a biome entry in \"Biomes\" is null");
}
