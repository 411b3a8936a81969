/*
 * Registers the component and binds its one field under the name MonsterId.
 */
#include "game/meta/matching/MonstersMatchingIcon.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ZK_MonstersMatchingIcon);

void ZK_MonstersMatchingIcon::Reflect(eng::Fields& fields) { fields.Field("MonsterId", MonsterId); }
