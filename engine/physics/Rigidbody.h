#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace eng {

class Collider;

// How AddImpulse reads its vector.
enum class ImpulseMode {
  Impulse,        // newton-seconds: the velocity changes by impulse / mass
  VelocityChange, // metres per second added as is, whatever the mass
};

// Something that moves by physics: the arrow in flight, a knocked-over crate. Its shape is the
// colliders on its object and on its descendants, down to any that have a Rigidbody of their own.
// It moves in the z = 0 plane of the game (its z never changes) and
// turns only about z. The simulation writes its Transform after every step; code that moves the
// Transform itself teleports the body there.
//
// A kinematic body is moved only by code (its Transform), pushes dynamic bodies out of its way and
// is never pushed back.
//
// JSON fields: "mass", "useGravity", "isKinematic", "detectCollisions", "drag", "angularDrag",
// "freezeRotation", "freezePositionX", "freezePositionY".
class Rigidbody : public Component {
  ENG_TYPE(Rigidbody)
public:
  Rigidbody();
  ~Rigidbody() override;

  // Mass in kilograms, above zero.
  float Mass() const { return mass; }
  void SetMass(float kilograms);
  // Whether the world's gravity pulls on it.
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool value);
  // Moved by code only (see above).
  bool IsKinematic() const { return isKinematic; }
  void SetKinematic(bool value);
  // Off: the body and its colliders touch nothing and rays pass through them; it still moves.
  bool DetectCollisions() const { return detectCollisions; }
  void SetDetectCollisions(bool value);
  // Air resistance per second: with drag d the speed falls as e^(-d·t). Zero for none.
  float Drag() const { return drag; }
  void SetDrag(float perSecond);
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float perSecond);

  // Constraints: a frozen rotation keeps the body upright; a frozen axis keeps its coordinate.
  bool FreezeRotation() const { return freezeRotation; }
  void SetFreezeRotation(bool value);
  bool FreezePositionX() const { return freezePositionX; }
  void SetFreezePositionX(bool value);
  bool FreezePositionY() const { return freezePositionY; }
  void SetFreezePositionY(bool value);

  // Linear velocity in metres per second. Writing drops the z component and any frozen axis.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& metresPerSecond);
  // Turning speed in radians per second; only the z component exists.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& radiansPerSecond);
  // A kick that changes the velocity at once (see ImpulseMode). No effect on a kinematic body.
  void AddImpulse(const Vec3& impulse, ImpulseMode mode = ImpulseMode::Impulse);

  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class PhysicsWorld;

  // Pushes mass, gravity, drag and constraints into the simulation's body.
  void ApplySettings();
  Vec3 AllowedMotion() const;

  float mass = 1.f;
  bool useGravity = true;
  bool isKinematic = false;
  bool detectCollisions = true;
  float drag = 0.f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool freezePositionX = false;
  bool freezePositionY = false;

  // Simulation state, kept by PhysicsWorld. The body exists for the component's whole life, so
  // velocities can be read and written before the first step; it is in the world while enabled.
  std::unique_ptr<btCompoundShape> compound; // the solids when there is not exactly one; may be empty
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> solids;  // the solids in the body's shape, by compound child index
  std::vector<Collider*> members; // every collider moving with it: the solids and its zones
  bool registered = false;
  bool inWorld = false;
  bool placed = false;                      // the body has been put where its Transform says once
  Vec3 writtenPosition{0.f};                // what the Transform read after the last write from the body,
  Quat writtenRotation{1.f, 0.f, 0.f, 0.f}; // to tell a code move from our own write
  Vec3 stepStartVelocity{0.f};              // velocity before the current step, for contact reports
  bool placedBySync = false;                // put where code moved it by the last sync
  Mat4 checkedMatrix{0.f};                  // the Transform's world matrix at the last sync's look
  bool awakeAtStepStart = false;            // may move during the current step
};

} // namespace eng
