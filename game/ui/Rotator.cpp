/*
 * Adds the axis speeds times the frame's length to the Euler angles each frame: 90 degrees per
 * second over 0.02 seconds turns 1.8 degrees.
 */
#include "game/ui/Rotator.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENG_REGISTER_COMPONENT(Rotator);

void Rotator::Reflect(eng::Fields& fields) {
  fields.Field("_axis", _axis);
  fields.Field("_unscaled", _unscaled);
}

void Rotator::Update() {
  const float delta = _unscaled ? eng::Time::RealDelta() : eng::Time::Delta();
  GetTransform().SetEulerAngles(GetTransform().EulerAngles() + _axis * delta);
}
