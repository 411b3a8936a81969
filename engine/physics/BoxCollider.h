#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A box-shaped outline: crates, planks, the ground of a chunk.
//
// JSON fields: the common collider fields and "size" ([x, y, z] edge lengths, local units).
class BoxCollider : public Collider {
  ENG_TYPE(BoxCollider)
public:
  // Edge lengths in the object's local units (scaled with the object).
  const Vec3& Size() const { return size; }
  void SetSize(const Vec3& value);

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  void ReflectShape(Fields& fields) override;

private:
  Vec3 size{1.f};
};

} // namespace eng
