#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A ball-shaped outline: balloons, slimes, the arrow's head.
//
// JSON fields: the common collider fields and "radius" (local units).
class SphereCollider : public Collider {
  ENG_TYPE(SphereCollider)
public:
  // Radius in the object's local units; a stretched object takes its largest scale, so the ball
  // always covers the mesh.
  float Radius() const { return radius; }
  void SetRadius(float value);

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  void ReflectShape(Fields& fields) override;

private:
  float radius = 0.5f;
};

} // namespace eng
