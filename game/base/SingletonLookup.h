#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Loader.h"

#include <string>

// The find-or-create rule both singleton bases share: the remembered instance while it lives, else
// one among the loaded objects, else a copy of the template, else a bare object named after T.
template <typename T>
T* FindOrCreateSingleton(eng::Ref<T>& instance, const std::string& templatePath) {
  if (instance)
    return instance.Get();
  if (T* found = eng::Engine::FindObjectOfType<T>()) {
    instance = found;
    return found;
  }
  // Creating runs the component's Awake, which already remembers the instance (or destroys a
  // duplicate), so only fill in what creation left empty.
  if (!templatePath.empty() && eng::Loader::TemplateExists(templatePath))
    if (eng::GameObject* copy = eng::Loader::Instantiate(templatePath))
      if (!instance)
        instance = copy->GetComponent<T>();
  if (!instance) {
    eng::GameObject* object = eng::Engine::CreateObject(std::string(T::StaticTypeName));
    T* made = object->AddComponent<T>();
    if (!instance)
      instance = made;
  }
  return instance.Get();
}

// The creation rule both singleton bases share: a second instance destroys its object at once
// (not at the end of the frame, so nothing finds two); the first becomes the instance and
// survives scene loads. Returns whether self is the instance.
template <typename T>
bool ClaimSingleton(eng::Ref<T>& instance, T* self) {
  if (instance && instance.Get() != self) {
    eng::Engine::DestroyImmediate(&self->Owner());
    return false;
  }
  instance = self;
  eng::Engine::KeepAlive(&self->Owner());
  return true;
}
