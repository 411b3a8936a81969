#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Transform;
} // namespace eng

// A character's eyes that can be told where to look. The base looks nowhere: a character without
// eyes to turn carries it and every call does nothing.
class CharacterLookAtBase : public eng::Component {
  ENG_TYPE(CharacterLookAtBase)
public:
  // Look at a world point for `seconds`, the eyes popping up from scale 1 when scaleUp.
  virtual void LookAt(const eng::Vec3& /*point*/, float /*seconds*/, bool /*scaleUp*/) {}
  // Follow a node for `seconds`, the eyes popping up.
  virtual void LookAt(eng::Transform* /*node*/, float /*seconds*/) {}
  // Forget the node and hide the eyes.
  virtual void Stop() {}
  // Forget everything and switch the eyes' object off.
  virtual void StopLook() {}
};

// Eye highlights that turn about z toward a point or a followed node (the flying arrow), hidden
// until told to look and again after the given time.
class CharacterLookAt : public CharacterLookAtBase {
  ENG_TYPE(CharacterLookAt)
public:
  // The eyes grow to this scale over PopSeconds when they start looking.
  static constexpr float PopScale = 1.3f;
  static constexpr float PopSeconds = 0.5f;

  void Reflect(eng::Fields& fields) override;
  // Hides both eyes.
  void Awake() override;
  // Turns the eyes toward the target.
  void Update() override;

  void LookAt(const eng::Vec3& point, float seconds, bool scaleUp) override;
  void LookAt(eng::Transform* node, float seconds) override;
  void Stop() override;
  void StopLook() override;

  // The point looked at now: the followed node's, else the remembered point.
  eng::Vec3 Target() const;

private:
  void ShowEye(eng::GameObject* eye, bool scaleUp);
  void ScheduleStop(float seconds);
  eng::Routine StopAfter(float seconds);

  eng::Ref<eng::GameObject> _eye1; // eye highlights; either may be empty
  eng::Ref<eng::GameObject> _eye2;
  eng::Ref<eng::GameObject> _lookAt; // the node followed; empty when looking at a point
  eng::Vec3 _lookAtPlace{0.f};       // the point looked at
  eng::RoutineId _stop;              // the pending Stop
};
