#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

// The base of components a loaded scene has at most one of (the bow, the level master, the run
// camera): Instance() finds it among the loaded objects on first use and remembers it through a
// checked handle, so a destroyed one is looked up again and a scene without one answers null.
// Nothing is created and nothing survives the scene; kept-alive singletons derive ZK_SingletonMono.
template <typename T>
class ZK_SceneSingleton : public eng::Component {
public:
  static T* Instance() {
    if (!_instance)
      _instance = eng::Engine::FindObjectOfType<T>();
    return _instance.Get();
  }

protected:
  // Remembers self as the instance (a component that must be found before the first lookup).
  void Claim() { _instance = static_cast<T*>(this); }

private:
  static inline eng::Ref<T> _instance;
};
