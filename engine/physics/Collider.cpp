/*
 * Keeps a collider's settings and the simulation in step. Enabling and disabling join and leave
 * PhysicsWorld; shape, centre and trigger changes queue a rebuild for its next sync, while layer
 * and material are read live by ray casts and contacts.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace eng {

Collider::Collider() = default;
// Unlike Remove, Discard also detaches a collider that is no longer registered.
Collider::~Collider() { PhysicsWorld::Get().Discard(*this); }

void Collider::SetTrigger(bool trigger) {
  if (isTrigger == trigger)
    return;
  isTrigger = trigger;
  if (registered) {
    // A remembered pair keeps the zone flag it was created with, so it must start afresh.
    PhysicsWorld::Get().ForgetContacts(*this);
    PhysicsWorld::Get().Rebuild(Owner());
  }
}

void Collider::SetCenter(const Vec3& value) {
  center = value;
  ShapeChanged();
}

void Collider::SetLayer(int value) { layer = std::clamp(value, 0, Physics::LayerCount - 1); }

void Collider::SetMaterial(const PhysicsMaterial& value) { material = value; }

void Collider::ShapeChanged() {
  // Unregistered colliders can wait: Add queues a rebuild on enabling.
  if (registered)
    PhysicsWorld::Get().Rebuild(Owner());
}

void Collider::Reflect(Fields& fields) {
  fields.Field("isTrigger", isTrigger);
  fields.Field("center", center);
  ReflectShape(fields);
  fields.Field("layer", layer);
  if (layer < 0 || layer >= Physics::LayerCount) {
    fields.Context().field = std::string(TypeName()) + ".layer";
    fields.Context().Fail("a layer is a whole number from 0 to 31");
  }
  fields.Field("material", material);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }
void Collider::OnDestroy() { PhysicsWorld::Get().Remove(*this); }

} // namespace eng
