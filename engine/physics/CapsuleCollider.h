#pragma once

#include "engine/core/EnumNames.h"
#include "engine/physics/Collider.h"

namespace eng {

// A pill-shaped outline: a cylinder with round ends. Mushroom stems, monsters standing upright.
//
// JSON fields: the common collider fields, "radius", "height" (end to end, caps included, local
// units) and "direction" (the long axis: 0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
  ENG_TYPE(CapsuleCollider)
public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  // Radius of the round ends; scaled by the larger scale across the long axis.
  float Radius() const { return radius; }
  void SetRadius(float value);
  // Length end to end, caps included; never less than the two caps.
  float Height() const { return height; }
  void SetHeight(float value);
  // The long axis in the object's local space.
  Direction Axis() const { return direction; }
  void SetAxis(Direction value);

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  void ReflectShape(Fields& fields) override;

private:
  float radius = 0.5f;
  float height = 2.f;
  Direction direction = Direction::Y;
};

} // namespace eng

ENG_ENUM_NAMES(eng::CapsuleCollider::Direction, X, Y, Z);
