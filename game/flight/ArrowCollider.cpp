/*
 * Passes solid contacts and zone entries on to the arrow and decides when its collider can touch
 * anything. A timed switch-off runs as a routine that turns the collider back on itself, while the
 * lock lasts until EnableCollider. At most one such routine is kept, in _disableRoutine, and both
 * lock and unlock stop it first.
 */
#include "game/flight/ArrowCollider.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/base/Pause.h"
#include "game/flight/Arrow.h"

ENG_REGISTER_COMPONENT(ZK_ArrowCollider);

eng::Collider* ZK_ArrowCollider::Collider() const { return _collider.Get(); }

void ZK_ArrowCollider::Reflect(eng::Fields& fields) { fields.Field("_arrow", _arrow); }

void ZK_ArrowCollider::Awake() {
  _collider = Owner().GetComponent<eng::Collider>();
  // An arrow set through the reflected field wins; the parent search is only the fallback.
  if (!_arrow)
    _arrow = Owner().GetComponentInParent<ZK_Arrow>();
}

void ZK_ArrowCollider::OnContactEnter(const eng::Contact& contact) {
  eng::Log::Debug("ZK_ArrowCollider: {:.3f} {}", eng::Time::Now(),
                  contact.other ? contact.other->Owner().Name() : "");
  if (_arrow)
    _arrow->OnSolidContact(contact);
}

void ZK_ArrowCollider::OnZoneEnter(eng::Collider& other) {
  eng::Log::Debug("ZK_ArrowCollider: {:.3f} {}", eng::Time::Now(), other.Owner().Name());
  if (_arrow)
    _arrow->OnZoneEntered(other);
}

void ZK_ArrowCollider::SetColliderOn(bool on) {
  if (_collider)
    _collider->SetEnabled(on);
}

void ZK_ArrowCollider::DisableColliderOnTime(float t) {
  if (_isColliderDisabledAndLocked)
    return;
  // A new call replaces the remaining time: a second 0.2 s request made 0.15 s into the first ends
  // at 0.35 s.
  if (_disableRoutine)
    StopRoutine(_disableRoutine);
  _disableRoutine = StartRoutine(DisableFor(t));
}

eng::Routine ZK_ArrowCollider::DisableFor(float t) {
  SetColliderOn(false);
  IsColliderDisabled = true;
  // Real time, so a slowed-down shot does not stretch it; the pause holds it.
  for (float left = t; left > 0.f; left -= ZK_Pause::RunDelta())
    co_await eng::Wait::Frame();
  SetColliderOn(true);
  IsColliderDisabled = false;
  _disableRoutine = {};
}

void ZK_ArrowCollider::DisableCollider() {
  if (_isColliderDisabledAndLocked)
    return;
  // Left running, the timed routine would switch the collider back on at its end, despite the
  // lock.
  if (_disableRoutine)
    StopRoutine(_disableRoutine);
  _disableRoutine = {};
  SetColliderOn(false);
  _isColliderDisabledAndLocked = true;
}

void ZK_ArrowCollider::EnableCollider() {
  if (_disableRoutine)
    StopRoutine(_disableRoutine);
  // A stopped routine never reaches its own reset of this handle.
  _disableRoutine = {};
  SetColliderOn(true);
  _isColliderDisabledAndLocked = false;
}
