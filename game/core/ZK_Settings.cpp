/*
 * Registers the ZK_Settings asset type; its members are defined inline in the class.
 */
#include "game/core/ZK_Settings.h"

#include "engine/core/Registry.h"

ENG_REGISTER_ASSET(ZK_Settings);
