/*
 * Registers the ZK_SexCutSceneData asset type with the engine's registry.
 */
#include "game/meta/cutscene/SexCutSceneData.h"

#include "engine/core/Registry.h"

ENG_REGISTER_ASSET(ZK_SexCutSceneData);
