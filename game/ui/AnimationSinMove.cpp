/*
 * Adds a sine offset to the object's current local position each frame, so moves made by other
 * code are kept.
 */
#include "game/ui/AnimationSinMove.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

ENG_REGISTER_COMPONENT(AnimationSinMove);

void AnimationSinMove::Reflect(eng::Fields& fields) {
  fields.Field("_speed", _speed);
  fields.Field("_maxDistance", _maxDistance);
  fields.Field("_axis", _axis);
}

void AnimationSinMove::Start() { _startTime = eng::Time::Now(); }

void AnimationSinMove::Update() {
  // Subtracted as doubles before narrowing. With speed 2, 0.25 s gives phase 0.5; a distance of 3
  // then offsets about 1.44.
  const float phase = static_cast<float>(eng::Time::Now() - _startTime) * _speed;
  const eng::Vec3 offset = _axis * _maxDistance * std::sin(phase);
  eng::Vec3 value = GetTransform().LocalPosition();
  if (!_first)
    value -= _rot;
  GetTransform().SetLocalPosition(value + offset);
  // Stored as applied, because a setter may change the swing before the next frame.
  _rot = offset;
  _first = false;
}
