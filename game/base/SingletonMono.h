#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Loader.h"
#include "engine/core/RunWide.h"
#include "game/base/SingletonLookup.h"

#include <string>

// The base of the game's kept-alive singletons (the audio, time and window managers, analytics):
// the one instance is found among the loaded objects, else made from its template (T::TemplatePath,
// "Singleton/<Type>Prefab" unless T says otherwise), else made bare. It survives scene loads;
// duplicates destroy themselves at once; after quit no instance is handed out. A class whose
// process-wide state goes beyond the instance hides ResetForTests and calls this one.
template <typename T>
class ZK_SingletonMono : public eng::Component {
public:
  static T* Instance() {
    (void)_resetRegistered;
    if (_isApplicationQuiting)
      return nullptr;
    return FindOrCreateSingleton(_instance, T::TemplatePath());
  }
  // An instance has been made and still lives; never creates one.
  static bool IsExist() { return !_isApplicationQuiting && static_cast<bool>(_instance); }
  // Does nothing; Instance()->Touch() forces creation.
  void Touch() {}

  static std::string TemplatePath() { return "Singleton/" + std::string(T::StaticTypeName) + "Prefab"; }

  void Awake() override {
    _isDestroying = !ClaimSingleton(_instance, static_cast<T*>(this));
    if (!_isDestroying)
      OnAwaken();
  }
  void OnApplicationQuit() override { _isApplicationQuiting = true; }

  // A fresh process's worth of state, for tests.
  static void ResetForTests() {
    _instance.Reset();
    _isApplicationQuiting = false;
  }

protected:
  // Runs once on the instance; the base moves the object to the top of the scene.
  virtual void OnAwaken() { GetTransform().SetParent(nullptr, true); }

  static inline eng::Ref<T> _instance;
  static inline bool _isApplicationQuiting = false;
  // A fresh process (RunWideState::ResetAll) forgets the instance and the quit.
  static inline const bool _resetRegistered = eng::RunWideState::OnReset([] { T::ResetForTests(); });
  bool _isDestroying = false;
};
