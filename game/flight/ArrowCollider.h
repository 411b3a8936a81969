#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Collider;
}
class ZK_Arrow;

// The arrow's contact sensor: forwards what its collider touches to the arrow, and switches the
// collider off for a moment (so a bouncer cannot be touched twice) or for good (once the arrow
// sticks or flies into a monster).
class ZK_ArrowCollider : public eng::Component {
  ENG_TYPE(ZK_ArrowCollider)
public:
  // Seconds of real time a bouncer switches the collider off for.
  static constexpr float BounceDisableSeconds = 0.2f;

  bool IsColliderDisabled = false; // set only by the timed switch-off

  ZK_Arrow* Arrow() const { return _arrow.Get(); }
  eng::Collider* Collider() const;
  bool IsLocked() const { return _isColliderDisabledAndLocked; }

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void OnContactEnter(const eng::Contact& contact) override;
  void OnZoneEnter(eng::Collider& other) override;

  // Off for t real seconds, unless locked off.
  void DisableColliderOnTime(float t);
  // Off and locked, unless already locked.
  void DisableCollider();
  // On and unlocked.
  void EnableCollider();

private:
  void SetColliderOn(bool on);
  eng::Routine DisableFor(float t);

  eng::Ref<ZK_Arrow> _arrow;
  eng::Ref<eng::Collider> _collider;
  bool _isColliderDisabledAndLocked = false;
  eng::RoutineId _disableRoutine;
};
