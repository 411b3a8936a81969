#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"

namespace eng {

ENG_REGISTER_COMPONENT(PhysicsSettings);

namespace {
// The settings whose gravity is in force. A scene being replaced goes after the new one woke, so
// only the one in force puts the old gravity back.
const PhysicsSettings* inForce = nullptr;
} // namespace

void PhysicsSettings::Reflect(Fields& fields) { fields.Field("gravity", gravity); }

void PhysicsSettings::Awake() {
  previous = inForce ? inForce->previous : Physics::Gravity();
  Physics::SetGravity(gravity);
  applied = true;
  inForce = this;
}

void PhysicsSettings::OnDestroy() {
  if (applied && inForce == this) {
    Physics::SetGravity(previous);
    inForce = nullptr;
  }
  applied = false;
}

} // namespace eng
