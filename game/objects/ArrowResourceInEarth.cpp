#include "game/objects/ArrowResourceInEarth.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/flight/Arrow.h"

ENG_REGISTER_COMPONENT(ZK_ArrowResourceInEarth);

eng::Event<int>& ZK_ArrowResourceInEarth::OnPickedEvent() {
  static eng::Event<int> picked;
  return picked;
}

ZK_Arrow* ZK_ArrowResourceInEarth::ArrowOf(eng::Collider& collider) {
  return collider.Owner().GetComponentInParent<ZK_Arrow>();
}

void ZK_ArrowResourceInEarth::Reflect(eng::Fields& fields) { fields.Field("_effect", _effect); }

void ZK_ArrowResourceInEarth::OnZoneEnter(eng::Collider& other) {
  // The arrow's colliders can enter in the same step; the pickup goes only at the frame's end.
  if (Owner().DestroyPending())
    return;
  ZK_Arrow* arrow = ArrowOf(other);
  if (!arrow)
    return;
  // The burst rides with the arrow, so it stays on screen while the camera follows the flight.
  if (!_effect.Empty())
    if (eng::GameObject* effect = eng::Loader::Instantiate(_effect.path, &arrow->GetTransform())) {
      eng::Transform& place = effect->GetTransform();
      place.SetPosition(other.GetTransform().Position());
      place.SetRotation(GetTransform().LocalRotation());
      place.SetLocalScale(place.LocalScale() / 5.f);
    }
  OnPickedEvent().Invoke(1);
  eng::Engine::Destroy(&Owner());
}
