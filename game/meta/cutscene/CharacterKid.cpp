/*
 * Registers the marker component with the engine; it adds no behaviour.
 */
#include "game/meta/cutscene/CharacterKid.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(CharacterKid);
