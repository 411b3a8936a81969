#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace eng {

GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() {
  // Unlink from a parent that outlives this object (the engine frees whole hierarchies at once,
  // but a stray child must never leave a dangling pointer behind).
  if (Transform* parent = transform.Parent())
    std::erase(parent->children, &transform);
  for (Transform* child : transform.children)
    child->parent = nullptr;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* walk = &transform; walk; walk = walk->Parent())
    if (!walk->Owner().activeSelf)
      return false;
  return true;
}

bool GameObject::DestroyPending() const {
  for (const Transform* walk = &transform; walk; walk = walk->Parent())
    if (walk->Owner().destroyPending)
      return true;
  return false;
}

bool GameObject::KeptAlive() const { return const_cast<Transform&>(transform).Root().Owner().keptAlive; }

void GameObject::SetActive(bool active) {
  if (activeSelf == active)
    return;
  const bool was = ActiveInHierarchy();
  activeSelf = active;
  Engine::FindingsChanged();
  const bool now = ActiveInHierarchy();
  if (was != now)
    PropagateActivation(now);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  Engine::FindingsChanged();
  const bool now = ActiveInHierarchy();
  if (now != wasActiveInHierarchy)
    PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  if (constructing)
    return;
  Ref<GameObject> self(this);
  // A notification may flip the activity back (an Awake that puts its object to sleep); the rest
  // of the subtree then waits for the next change instead of hearing about this stale one.
  auto stillCurrent = [&] { return self && ActiveInHierarchy() == nowActive; };
  // Index loops: a notification may add components or children.
  for (size_t i = 0; i < components.size() && stillCurrent(); ++i) {
    Component* component = components[i].get();
    if (component->destroyed)
      continue;
    if (nowActive) {
      if (!component->awoken) {
        component->awoken = true;
        component->Awake();
        if (!stillCurrent())
          return;
      }
      if (component->enabled && !component->enableNotified && !component->destroyed) {
        component->enableNotified = true;
        component->OnEnable();
      }
    } else {
      if (component->enableNotified) {
        component->enableNotified = false;
        component->OnDisable();
      }
      // Routines stop when their object goes to sleep.
      Engine::Routines().StopAll(*component);
    }
  }
  if (!stillCurrent())
    return;
  std::vector<Ref<GameObject>> children;
  for (Transform* child : transform.Children())
    children.emplace_back(&child->Owner());
  for (Ref<GameObject>& child : children) {
    if (!stillCurrent())
      return;
    if (child && child->activeSelf && child->GetTransform().Parent() == &transform)
      child->PropagateActivation(nowActive);
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner = this;
  components.push_back(std::move(component));
  Engine::Register(*raw);
  if (!constructing && ActiveInHierarchy()) {
    Ref<Component> alive(raw);
    raw->awoken = true;
    raw->Awake();
    if (alive && raw->enabled && !raw->destroyed && !raw->enableNotified && raw->owner->ActiveInHierarchy()) {
      raw->enableNotified = true;
      raw->OnEnable();
    }
  }
  return raw;
}

} // namespace eng
