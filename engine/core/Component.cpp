/*
 * Ties a component to its owner and the engine: base per-step notifications mark their pass idle,
 * enabling turns into paired notifications, and routines go to the engine's shared scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

Component::~Component() = default;

void Component::FixedUpdate() { idlePasses |= Engine::FixedPass; }
void Component::Update() { idlePasses |= Engine::UpdatePass; }
void Component::LateUpdate() { idlePasses |= Engine::LatePass; }

Ref<GameObject> Component::GameObjectRef() const { return Ref<GameObject>(owner); }

Transform& Component::GetTransform() const { return owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
  return enabled && !destroyed && owner && !owner->constructing && owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled == value)
    return;
  enabled = value;
  // Until the component is awake on an active object, only the flag changes and nothing is sent.
  if (!owner || owner->constructing || !owner->ActiveInHierarchy() || !awoken || destroyed)
    return;
  // The flag flips before the handler runs, so a nested SetEnabled call sees the current state.
  if (enabled && !enableNotified) {
    enableNotified = true;
    OnEnable();
  } else if (!enabled && enableNotified) {
    enableNotified = false;
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  return Engine::Routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { Engine::Routines().Stop(id); }
void Component::StopAllRoutines() { Engine::Routines().StopAll(*this); }

} // namespace eng
