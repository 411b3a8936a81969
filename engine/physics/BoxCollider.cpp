#include "engine/physics/BoxCollider.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace eng {

ENG_REGISTER_COMPONENT(BoxCollider);

namespace {
// A flat box still needs a little thickness, or Bullet cannot tell which side a thing is on.
constexpr float MinimumHalfExtent = 0.0005f;
} // namespace

void BoxCollider::SetSize(const Vec3& value) {
  size = value;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) const {
  const Vec3 half = glm::max(glm::abs(size) * scale * 0.5f, Vec3(MinimumHalfExtent));
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet keeps a box's margin inside its extents; a thin box needs a thinner margin.
  const float thinnest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
  return box;
}

void BoxCollider::ReflectShape(Fields& fields) { fields.Field("size", size); }

} // namespace eng
