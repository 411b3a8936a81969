#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A scene's physics settings: the gravity its bodies fall with, set when the object wakes and put
// back to what it was when the object goes (gravity is process-wide).
//
// JSON fields: "gravity" ([x, y, z] in metres per second squared).
class PhysicsSettings : public Component {
  ENG_TYPE(PhysicsSettings)
public:
  const Vec3& Gravity() const { return gravity; }

  void Reflect(Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;

private:
  Vec3 gravity{0.f, -9.81f, 0.f};
  Vec3 previous{0.f, -9.81f, 0.f};
  bool applied = false;
};

} // namespace eng
