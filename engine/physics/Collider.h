#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace eng {

class Rigidbody;

// The physical outline of an object: a solid that things bounce off, or a zone (a trigger) that
// only reports who enters and leaves it. A collider belongs to the Rigidbody on its object or on the
// nearest ancestor that has one, and moves with it; without one it is fixed scenery that stays
// where its Transform puts it and nothing pushes. The shape follows the object's scale and its
// place under the body; changes are picked up before the next step or ray cast.
//
// JSON fields: "isTrigger" (bool), "center" ([x, y, z] in the object's local space), the shape's
// own sizes, "layer" (0..31), "material" ({"bounciness", "friction"}).
class Collider : public Component {
public:
  Collider();
  ~Collider() override;

  // A zone reports OnZoneEnter / OnZoneExit and never pushes; a solid reports OnContactEnter.
  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool trigger);

  // The shape's middle in the object's local space (scaled with the object).
  const Vec3& Center() const { return center; }
  void SetCenter(const Vec3& value);

  // The layer ray casts filter on, 0..31.
  int Layer() const { return layer; }
  void SetLayer(int value);

  // Bounce and grip of the surface.
  const PhysicsMaterial& Material() const { return material; }
  void SetMaterial(const PhysicsMaterial& value);

  // The body this collider moves with, or null while fixed or switched off.
  Rigidbody* AttachedRigidbody() const { return attachedBody; }

  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

protected:
  // The shape in world units for an object of the given scale, centred on the origin.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;
  // Reads the shape's own fields; called from Reflect between the common fields.
  virtual void ReflectShape(Fields&) {}
  // A size changed: the shape is made again before the next step.
  void ShapeChanged();

private:
  friend class PhysicsWorld;

  bool isTrigger = false;
  Vec3 center{0.f};
  int layer = 0;
  PhysicsMaterial material;

  // Simulation state, kept by PhysicsWorld.
  bool registered = false;                       // in the world's list: enabled on an active object
  std::unique_ptr<btCollisionShape> shape;       // null until first built
  std::unique_ptr<btCollisionObject> standalone; // its own object when fixed or a zone; else null
  bool standaloneInWorld = false;
  Rigidbody* attachedBody = nullptr; // the body whose shape holds this solid, or whose zone it is
  Vec3 placeInBody{0.f};             // where it sits in that body's frame (metres, unrotated by it)
  Quat turnInBody{1.f, 0.f, 0.f, 0.f};
  Vec3 builtScale{1.f};    // the object's scale the shape was made for
  Mat4 placedMatrix{0.f};  // the Transform's world matrix a fixed collider was placed at
  Mat4 checkedMatrix{0.f}; // the world matrix a collider on a body was last checked at (size, place)
};

} // namespace eng
