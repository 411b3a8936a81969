/*
 * Registers the portal spawner; its behaviour comes from the ZK_OneOnMapSpawner template.
 */
#include "game/objects/bouncers/PortalSpawner.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ZK_PortalSpawner);
