/*
 * Forwards gravity, ray casts and counts to the single PhysicsWorld; only the layer walk over an
 * object's tree is done here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Vec3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }
void Physics::SetGravity(const Vec3& metresPerSecondSquared) {
  PhysicsWorld::Get().SetGravity(metresPerSecondSquared);
}

// Pending Transform and shape changes are synced first, so moves since the last step count. A zero
// direction or non-positive distance gives no hit.
std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           uint32_t layerMask, bool includeZones) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, includeZones);
}

// Depth first; each collider clamps the layer, so 40 becomes 31.
void Physics::SetLayer(GameObject& object, int layer, bool children) {
  for (Collider* collider : object.GetComponents<Collider>())
    collider->SetLayer(layer);
  if (children)
    for (Transform* child : object.GetTransform().Children())
      SetLayer(child->Owner(), layer, true);
}

int Physics::BodyCount() { return PhysicsWorld::Get().BodyCount(); }
int Physics::ColliderCount() { return PhysicsWorld::Get().ColliderCount(); }

} // namespace eng
