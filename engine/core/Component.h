#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string_view>

namespace eng {

class GameObject;
class Transform;
class Fields;
class Collider;
struct Contact;

// Declares a component or asset type's registered name; place it in the class body.
#define ENG_TYPE(Type)                                                                                       \
public:                                                                                                      \
  static constexpr std::string_view StaticTypeName = #Type;                                                  \
  std::string_view TypeName() const override { return StaticTypeName; }                                      \
                                                                                                             \
private:

// A piece of behaviour on a game object. The engine calls, in order: Awake (created), OnEnable,
// Start (before the first update), FixedUpdate (each physics step), Update (each frame),
// LateUpdate (after all updates), OnDisable, OnDestroy; plus contacts and the application's
// pause, resume and quit.
class Component : public Object {
public:
  ~Component() override;

  virtual std::string_view TypeName() const = 0;
  // The serialized fields, in data order. The base has none.
  virtual void Reflect(Fields&) {}

  GameObject& Owner() const { return *owner; }
  Ref<GameObject> GameObjectRef() const;
  Transform& GetTransform() const;

  // Enabled components receive updates while their object is active in the hierarchy.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;
  // Awake has run.
  bool Awoken() const { return awoken; }

  // Routines run on this component and stop with it.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Notifications. The base FixedUpdate, Update and LateUpdate do nothing and tell the engine so:
  // a component that does not override one stops hearing it after its first call, which keeps
  // the frame's cost to the components that do something in it. An override therefore never
  // calls the base one.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnContactEnter(const Contact&) {}
  virtual void OnZoneEnter(Collider&) {}
  virtual void OnZoneExit(Collider&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner = nullptr; // set when added; the object owns its components
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool enableNotified = false; // OnEnable was sent and OnDisable not yet
  bool destroyed = false;      // OnDestroy was sent
  // The per-step notifications (Engine's PassBit) this component answered with the base one.
  uint8_t idlePasses = 0;
};

} // namespace eng
