/*
 * Turns a local radius and the object's scale into the Bullet sphere used for collision.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::SetRadius(float value) {
  radius = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) const {
  const float largest = std::max({scale.x, scale.y, scale.z});
  // Radius 0.5 at scale (1, 3, 2) gives 1.5; a zero radius still gives 0.0005.
  return std::make_unique<btSphereShape>(std::max(std::abs(radius) * largest, 0.0005f));
}

void SphereCollider::ReflectShape(Fields& fields) { fields.Field("radius", radius); }

} // namespace eng
