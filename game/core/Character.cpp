/*
 * Maps the catalogue entry's private fields to the names its authored data uses.
 */
#include "game/core/Character.h"

#include "engine/core/Registry.h"

ENG_REGISTER_ASSET(Character);

void Character::Reflect(eng::Fields& fields) {
  fields.Field("_eyes", _eyes);
  fields.Field("_type", _type);
  fields.Field("_sex", _sex);
  fields.Field("_isADSCharacter", _isADSCharacter);
}
