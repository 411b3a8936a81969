#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class ParticleSystem;
} // namespace eng

// What plays on the run camera itself: the slime splash over the view, the rain of gold coins, the
// kick of the view at a release and its short rattle at a landing. The kick and the rattle are a
// displacement added to the camera's place for drawing only: the follow, the pull-backs and
// everything that reads the camera in a frame see it where the rig put it.
class ZK_CameraEffects : public eng::Component {
  ENG_TYPE(ZK_CameraEffects)
public:
  void Reflect(eng::Fields& fields) override;
  // Listens to the scene's bow.
  void Start() override;
  // Puts the displacement on after everything else moved the camera this frame, and takes it off
  // at the frame's end.
  void LateUpdate() override;
  void OnDisable() override;

  // Each plays its particle system; nothing when it is not set.
  void ShowSlimeDropEffect();
  void ShowGoldCoinShower();

  // A punch back and up from where the camera is, settled in KickSeconds of real time.
  void Kick();
  // A rattle that dies out in ShakeSeconds of real time.
  void Shake();
  // Both in progress (real seconds left, paused time not counted).
  bool IsKicking() const { return _kickLeft > 0.f; }
  bool IsShaking() const { return _shakeLeft > 0.f; }
  // The displacement of the run camera's node drawn this frame, in its parent's space; zero once
  // both settled.
  eng::Vec3 Displacement() const;

  static constexpr float KickSeconds = 0.25f;
  static constexpr float ShakeSeconds = 0.35f;

private:
  void TakeOff();
  eng::Routine TakeOffAtFrameEnd();

  eng::Ref<eng::ParticleSystem> _slimeDropEffect; // may be empty
  eng::Ref<eng::ParticleSystem> _goldCoinShower;  // may be empty
  // The kick's furthest reach (the parent's +x points down the flight line, +y up), and the
  // rattle's first swing in each axis, world units.
  eng::Vec3 _kick{-2.4f, 0.9f, 0.f};
  eng::Vec3 _shake{0.f, 0.45f, 0.6f};

  float _kickLeft = 0.f;  // real seconds
  float _shakeLeft = 0.f; // real seconds
  // Where the rig had put the camera before LateUpdate moved it, and where it was drawn: it goes
  // back only while it still stands where it was drawn, so a move made since is never undone.
  eng::Ref<eng::GameObject> _moved; // the run camera's node while it is displaced
  eng::Vec3 _placed{0.f};
  eng::Vec3 _drawnAt{0.f};
  bool _isApplied = false;
};
