#pragma once

#include "engine/core/Math.h"

namespace eng {

class Collider;

// Two solids that just began to touch, as one of them sees it. Both colliders are alive during the
// notification; a component that destroys one of them at once must not use it afterwards.
struct Contact {
  Collider* collider = nullptr; // the receiving object's collider
  Collider* other = nullptr;    // the collider it touched
  // Where they touch, in world space.
  Vec3 point{0.f};
  // Unit direction from the other collider towards this one: the way this object is pushed.
  Vec3 normal{0.f};
  // The other object's velocity minus this one's, just before they met (metres per second). Its
  // component along -normal is the speed of the hit.
  Vec3 relativeVelocity{0.f};
};

} // namespace eng
