#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Loader.h"
#include "game/base/Paths.h"
#include "game/base/SingletonLookup.h"

#include <string>

// The second singleton base: like ZK_SingletonMono, but its template sits under the singleton
// folder and its OnAwaken does nothing. No shipped class derives from it yet.
template <typename T>
class Manager : public eng::Component {
public:
  static T* Instance() {
    if (_isApplicationQuiting)
      return nullptr;
    return FindOrCreateSingleton(_instance, TemplatePath());
  }
  static bool IsExist() { return static_cast<bool>(_instance); }
  virtual void Touch() {}

  static std::string TemplatePath() {
    return std::string(Paths::SingletonFolder) + "Singleton/" + std::string(T::StaticTypeName) + "Prefab";
  }

  void Awake() override {
    _isDestroying = !ClaimSingleton(_instance, static_cast<T*>(this));
    if (!_isDestroying)
      OnAwaken();
  }
  void OnApplicationQuit() override { _isApplicationQuiting = true; }

  static void ResetForTests() {
    _instance.Reset();
    _isApplicationQuiting = false;
  }

protected:
  virtual void OnAwaken() {}

  static inline eng::Ref<T> _instance;
  static inline bool _isApplicationQuiting = false;
  bool _isDestroying = false;
};
