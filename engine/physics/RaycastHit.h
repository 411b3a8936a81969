#pragma once

#include "engine/core/Math.h"

namespace eng {

class Collider;

// The first collider a ray met.
struct RaycastHit {
  Collider* collider = nullptr; // never null in a hit; keep a Ref<Collider> to hold on past a destroy
  Vec3 point{0.f};              // where the ray met its surface, in world space
  Vec3 normal{0.f};             // unit surface normal there, facing the ray's origin
  float distance = 0.f;         // metres from the ray's origin to point
};

} // namespace eng
