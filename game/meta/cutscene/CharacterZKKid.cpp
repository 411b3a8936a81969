/*
 * Registers the fidget tuning component and maps its five floats to the field names that authored
 * data uses for them.
 */
#include "game/meta/cutscene/CharacterZKKid.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(CharacterZKKid);

void CharacterZKKid::Reflect(eng::Fields& fields) {
  fields.Field("_moveUpMaxSpeed", _moveUpMaxSpeed);
  fields.Field("_moveUpMaxAngle", _moveUpMaxAngle);
  fields.Field("_rotateXMaxSpeed", _rotateXMaxSpeed);
  fields.Field("_rotateXMaxAngle", _rotateXMaxAngle);
  fields.Field("_waitActionTime", _waitActionTime);
}
