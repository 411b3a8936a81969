/*
 * Registers the chunk marker, a component with no behaviour to define.
 */
#include "game/world/Chunk.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ZK_Chunk);
