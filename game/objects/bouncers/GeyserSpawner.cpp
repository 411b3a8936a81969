/*
 * Registers the geyser spawner and adds its template to the inherited ground fields.
 */
#include "game/objects/bouncers/GeyserSpawner.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ZK_GeyserSpawner);

void ZK_GeyserSpawner::Reflect(eng::Fields& fields) {
  ZK_GroundSpawnerBase::Reflect(fields);
  fields.Field("_geyser", _geyser);
}
