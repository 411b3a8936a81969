/*
 * Adds a sine offset to the object's current local Euler angles each frame, so turns made by other
 * code are kept.
 */
#include "game/ui/AnimationSinRotate.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

ENG_REGISTER_COMPONENT(AnimationSinRotate);

void AnimationSinRotate::Reflect(eng::Fields& fields) {
  fields.Field("_speed", _speed);
  fields.Field("_maxAngle", _maxAngle);
  fields.Field("_axis", _axis);
}

void AnimationSinRotate::Start() { _startTime = eng::Time::Now(); }

void AnimationSinRotate::Update() {
  // With speed 2, 0.25 s gives phase 0.5; a maximum of 10 degrees then turns the object by about
  // 4.8.
  const float phase = static_cast<float>(eng::Time::Now() - _startTime) * _speed;
  const eng::Vec3 offset = _axis * _maxAngle * std::sin(phase);
  eng::Vec3 value = GetTransform().LocalEulerAngles();
  if (!_first)
    value -= _rot;
  GetTransform().SetLocalEulerAngles(value + offset);
  // Kept for the next subtraction; recomputing it then would use whatever the setters had changed.
  _rot = offset;
  _first = false;
}
