/*
 * Registers the component; choosing and placing are inherited from its base template.
 */
#include "game/objects/bouncers/BombSpawner.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ZK_BombSpawner);
