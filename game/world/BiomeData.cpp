/*
 * Binds a biome and its chunk entries to their data fields and fails the load when the sequence
 * could not be laid.
 */
#include "game/world/BiomeData.h"

#include "engine/core/Registry.h"

ENG_REGISTER_ASSET(ZK_BiomeData);

void ZK_BiomeData::ChunkData::Reflect(eng::Fields& fields) {
  fields.Field("Template", Template);
  fields.Field("QuantityRepetitions", QuantityRepetitions);
  // 0 is valid and lays the template once; 2 lays it three times.
  if (QuantityRepetitions < 0)
    fields.Context().Fail("a repetition count is 0 or more");
  if (Template.Empty())
    fields.Context().Fail("a chunk entry needs a template");
}

void ZK_BiomeData::Reflect(eng::Fields& fields) {
  fields.Field("FogColor", FogColor);
  fields.Field("Color", Color);
  fields.Field("Chunks", Chunks);
  if (Chunks.empty())
    fields.Context().Fail("a biome needs at least one chunk entry in \"Chunks\"");
}
