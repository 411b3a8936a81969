/*
 * Registers the mushroom spawner and adds its template to the inherited ground fields.
 */
#include "game/objects/bouncers/MashroomSpawner.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ZK_MashroomSpawner);

void ZK_MashroomSpawner::Reflect(eng::Fields& fields) {
  ZK_GroundSpawnerBase::Reflect(fields);
  fields.Field("_mashroom", _mashroom);
}
