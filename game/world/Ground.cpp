/*
 * Registers the ground marker, which holds no data or logic.
 */
#include "game/world/Ground.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ZK_Ground);
