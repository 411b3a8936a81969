#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RunWide.h"
#include "engine/render/AnimationCurve.h"
#include "game/objects/bouncers/Bouncer.h"

#include <vector>

namespace eng {
class GameObject;
}

// A balloon's tuning: a floating bouncer, more frequent once the power step reaches space. A push
// is the arrow's velocity change (x forward, y up) at power 1; a chance is 0..1 per chunk.
struct ZK_BalloonTuning {
  void Reflect(eng::Fields& fields);
  float ProbabilityOfSpawnS1 = 0.f; // chance below the settings' StepForFirstSpace
  float ProbabilityOfSpawnS2 = 0.f; // chance at or above StepForFirstSpace
  eng::Vec2 ShotDirection{0.f, 0.f};
  int CoinDrops = 2;
};

// A balloon drifting to and fro across the flight line: the arrow pops it and is thrown up steeply.
class ZK_Balloon : public ZK_Bouncer {
  ENG_TYPE(ZK_Balloon)
public:
  // The relaunch, copied from the tuning at every load of the game scene.
  static inline eng::RunWide<eng::Vec2> ShotDirection{eng::Vec2{0.f, 0.f}};
  // Balloons drift only while true: they hold still while the arrow locks onto a monster.
  static inline eng::RunWide<bool> CanMove{true};
  // World z the drift turns back at, either side of the flight line.
  static constexpr float TurnZ = 15.f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Update() override;
  // Its confetti is made for the view in front of the camera; a balloon blown up where it floats
  // bursts into its shreds as well.
  void BlowUp() override;
  void OnZoneEnter(eng::Collider& other) override;

private:
  std::vector<eng::Ref<eng::GameObject>> _models; // alternative looks; one is shown
  eng::Vec3 _direction{0.f, 0.f, 1.f};            // x and y authored, z chosen when made
  float _speed = 10.f;                            // current drift, world units per real second
  eng::AnimationCurve _speedCurver;               // drift speed by world z; empty: _speed stays
  eng::Ref<eng::GameObject> _modelTransform;      // the chosen look
  bool _hit = false;                              // popped; colliders go at the frame's end
};
