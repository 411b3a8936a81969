/*
 * Keeps one Bullet body, whose shape is a compound, in agreement with the component's fields.
 * Setters store a value and, where a body property depends on it, call ApplySettings, which
 * derives the mass, flags, damping, gravity and motion factors again from the fields. Velocities
 * have no copy here: they are read from and written to the Bullet body. Motion is planar: position
 * changes in x and y, rotation about z. Membership goes through PhysicsWorld, which is also asked
 * to rebuild a registered body when its kinematic or collision setting changes.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

namespace eng {

ENG_REGISTER_COMPONENT(Rigidbody);

namespace {
// Lighter than this the solver's numbers fall apart against a kilogram-scale world.
constexpr float MinimumMass = 0.0001f;
} // namespace

Rigidbody::Rigidbody() {
  // The body keeps a raw pointer to this shape, so the shape must be made first and outlive it.
  compound = std::make_unique<btCompoundShape>(false); // a handful of children: no tree needed
  body =
      std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, compound.get()));
  body->setUserPointer(this);
  body->setUserIndex(0);
  body->setUserIndex3(PhysicsWorld::BodyObject);
  ApplySettings();
}

// Runs before the members are freed, so the Bullet body still exists while the world drops its
// pointers.
Rigidbody::~Rigidbody() { PhysicsWorld::Get().Discard(*this); }

// Zero or negative input becomes MinimumMass, since a zero mass would tell Bullet that the body
// cannot be moved.
void Rigidbody::SetMass(float kilograms) {
  mass = std::max(kilograms, MinimumMass);
  ApplySettings();
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity = value;
  ApplySettings();
}

void Rigidbody::SetKinematic(bool value) {
  if (isKinematic == value)
    return;
  isKinematic = value;
  ApplySettings();
  if (registered)
    PhysicsWorld::Get().Rebuild(Owner());
}

// ApplySettings does not read this flag, so a registered body needs the rebuild for a change to
// count.
void Rigidbody::SetDetectCollisions(bool value) {
  if (detectCollisions == value)
    return;
  detectCollisions = value;
  if (registered)
    PhysicsWorld::Get().Rebuild(Owner());
}

// A drag of 0.5 gives d = 1 - e^(-0.5), about 0.39, so after two seconds about 0.61 squared, or
// 0.37, of the speed is left. Negative input is raised to zero, which keeps d from going below
// zero.
void Rigidbody::SetDrag(float perSecond) {
  drag = std::max(perSecond, 0.f);
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float perSecond) {
  angularDrag = std::max(perSecond, 0.f);
  ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool value) {
  freezeRotation = value;
  ApplySettings();
}

void Rigidbody::SetFreezePositionX(bool value) {
  freezePositionX = value;
  ApplySettings();
}

void Rigidbody::SetFreezePositionY(bool value) {
  freezePositionY = value;
  ApplySettings();
}

Vec3 Rigidbody::AllowedMotion() const {
  return {freezePositionX ? 0.f : 1.f, freezePositionY ? 0.f : 1.f, 0.f};
}

Vec3 Rigidbody::Velocity() const { return ToEngine(body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& metresPerSecond) {
  // Bullet does not apply the linear factor to a velocity set directly, so it is masked here: (3,
  // 4, 5) with x frozen becomes (0, 4, 0).
  body->setLinearVelocity(ToBullet(metresPerSecond * AllowedMotion()));
}

Vec3 Rigidbody::AngularVelocity() const { return ToEngine(body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& radiansPerSecond) {
  body->setAngularVelocity(btVector3(0, 0, freezeRotation ? 0.f : radiansPerSecond.z));
}

// An Impulse of 10 adds 5 m/s to a 2 kg body, while a VelocityChange of 10 adds 10 m/s whatever
// the mass.
void Rigidbody::AddImpulse(const Vec3& impulse, ImpulseMode mode) {
  if (isKinematic)
    return;
  switch (mode) {
  case ImpulseMode::Impulse:
    body->applyCentralImpulse(ToBullet(impulse)); // scaled by the inverse mass and the allowed motion
    break;
  case ImpulseMode::VelocityChange:
    body->setLinearVelocity(body->getLinearVelocity() + ToBullet(impulse * AllowedMotion()));
    break;
  }
}

void Rigidbody::ApplySettings() {
  const float bodyMass = isKinematic ? 0.f : mass;
  btVector3 inertia(0, 0, 0);
  if (bodyMass > 0.f)
    body->getCollisionShape()->calculateLocalInertia(bodyMass, inertia);
  body->setMassProps(bodyMass, inertia);
  // Read after setMassProps, which sets or clears Bullet's static flag according to the mass;
  // flags read earlier would write the old state back.
  int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags = isKinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                      : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  body->setLinearFactor(ToBullet(AllowedMotion()));
  body->setAngularFactor(btVector3(0, 0, freezeRotation ? 0.f : 1.f));
  // Bullet's damping d keeps (1 - d)^t of the speed after t seconds; e^(-drag·t) is that for
  // d = 1 - e^(-drag), and does not depend on the step length.
  body->setDamping(1.f - std::exp(-drag), 1.f - std::exp(-angularDrag));
  // Stops the world from overwriting this body's gravity when it is added, so useGravity holds for
  // each body.
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Follows setMassProps because Bullet turns the acceleration into a force using the current
  // mass.
  body->setGravity(useGravity && !isKinematic ? ToBullet(PhysicsWorld::Get().Gravity()) : btVector3(0, 0, 0));
  body->updateInertiaTensor();
  // Frozen directions of motion stop at once, not after the next push.
  body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
  // The speed removed is not remembered, so unfreezing later does not bring it back.
  body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
}

void Rigidbody::Reflect(Fields& fields) {
  fields.Field("mass", mass);
  // Written as a negation so that NaN is rejected too.
  if (!(mass > 0.f)) {
    fields.Context().field = "Rigidbody.mass";
    fields.Context().Fail("a mass is above zero");
  }
  fields.Field("useGravity", useGravity);
  fields.Field("isKinematic", isKinematic);
  fields.Field("detectCollisions", detectCollisions);
  fields.Field("drag", drag);
  fields.Field("angularDrag", angularDrag);
  if (drag < 0.f || angularDrag < 0.f) {
    fields.Context().field = drag < 0.f ? "Rigidbody.drag" : "Rigidbody.angularDrag";
    fields.Context().Fail("a drag is zero or more");
  }
  fields.Field("freezeRotation", freezeRotation);
  fields.Field("freezePositionX", freezePositionX);
  fields.Field("freezePositionY", freezePositionY);
  // A tiny positive mass such as 0.00001 passes the check above and is raised to 0.0001 here.
  mass = std::max(mass, MinimumMass);
  ApplySettings();
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(*this); }
void Rigidbody::OnDestroy() { PhysicsWorld::Get().Remove(*this); }

} // namespace eng
