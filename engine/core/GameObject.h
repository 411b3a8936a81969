#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// A thing in a scene: a name, a tag, an active flag, a transform and its components.
// Objects are owned by the engine; code keeps Ref<GameObject> handles to them.
class GameObject : public Object {
public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }
  bool CompareTag(std::string_view other) const { return tag == other; }

  // Activation: an object is active in the hierarchy when it and all its parents are active.
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }

  // Components. A component added to an active object is created (and enabled) at once.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components)
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->destroyed)
        return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed)
        found.push_back(typed);
    return found;
  }
  // The first T on this object or a descendant, depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !ActiveInHierarchy())
      return nullptr;
    if (T* own = GetComponent<T>())
      return own;
    for (Transform* child : transform.Children())
      if (T* found = child->Owner().template GetComponentInChildren<T>(includeInactive))
        return found;
    return nullptr;
  }
  // The first T on this object or the nearest ancestor that has one, active or not.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at;
         at = at->transform.Parent() ? &at->transform.Parent()->Owner() : nullptr)
      if (T* found = at->GetComponent<T>())
        return found;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // Survives scene loads (set on the root of the object's hierarchy).
  bool KeptAlive() const;
  // Destroy was asked for this object or a parent; it goes at the end of the frame.
  bool DestroyPending() const;

private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  friend class Loader;

  template <typename T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) {
    if (!includeInactive && !ActiveInHierarchy())
      return;
    for (T* own : GetComponents<T>())
      found.push_back(own);
    for (Transform* child : transform.Children())
      child->Owner().template CollectInChildren<T>(found, includeInactive);
  }
  void OnParentChanged(bool wasActiveInHierarchy);
  // Sends Awake/OnEnable or OnDisable to this subtree after its hierarchy activity changed.
  void PropagateActivation(bool nowActive);

  std::string name;
  std::string tag = "Untagged";
  bool activeSelf = true;
  bool keptAlive = false; // meaningful on a root
  bool destroyPending = false;
  bool constructing = false; // built by a loader, not yet woken
  Transform transform{*this};
  std::vector<std::unique_ptr<Component>> components;
};

} // namespace eng
