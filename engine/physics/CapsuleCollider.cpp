/*
 * Builds the Bullet capsule for a collider from its radius, end-to-end height and long axis.
 * Setters store values as given and ask for a rebuild; signs and sizes are only put right in
 * MakeShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

ENG_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetRadius(float value) {
  radius = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height = value;
  ShapeChanged();
}

void CapsuleCollider::SetAxis(Direction value) {
  direction = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) const {
  // The enum value doubles as an index into the scale. With radius 0.5, height 2, axis Y and scale
  // (1, 3, 2), across is 2, round is 1 and straight is 6 - 2 = 4.
  const int axis = static_cast<int>(direction);
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float round = std::max(std::abs(radius) * across, 0.0005f);
  // Bullet's height is the straight length between the caps.
  const float straight = std::max(std::abs(height) * scale[axis] - 2.f * round, 0.f);
  switch (direction) {
  case Direction::X:
    return std::make_unique<btCapsuleShapeX>(round, straight);
  case Direction::Z:
    return std::make_unique<btCapsuleShapeZ>(round, straight);
  case Direction::Y:
    break;
  }
  return std::make_unique<btCapsuleShape>(round, straight);
}

void CapsuleCollider::ReflectShape(Fields& fields) {
  fields.Field("radius", radius);
  fields.Field("height", height);
  fields.Field("direction", direction);
  // Checked after reading because MakeShape indexes the scale with this value.
  if (direction != Direction::X && direction != Direction::Y && direction != Direction::Z) {
    fields.Context().field = std::string(TypeName()) + ".direction";
    fields.Context().Fail("a direction is 0 (x), 1 (y) or 2 (z)");
  }
}

} // namespace eng
