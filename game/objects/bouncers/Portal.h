#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RunWide.h"
#include "game/objects/bouncers/Bouncer.h"

namespace eng {
class GameObject;
class MeshRenderer;
} // namespace eng

// A portal's tuning. The push is copied but unused: a portal lets the arrow fly on.
struct ZK_PortalTuning {
  void Reflect(eng::Fields& fields);
  float ProbabilityOfSpawn = 0.f;
  eng::Vec2 ShotDirection{0.f, 0.f};
  int CoinDrops = 2;
};

// A glowing ring hanging over a chunk: the arrow flies through it unchanged and every bounce counts
// double for a while.
class ZK_Portal : public ZK_Bouncer {
  ENG_TYPE(ZK_Portal)
public:
  // Copied from the tuning at every load of the game scene; the portal does not relaunch.
  static inline eng::RunWide<eng::Vec2> ShotDirection{eng::Vec2{0.f, 0.f}};
  // The combo boost a pass gives: each bounce counts this much.
  static constexpr int ComboBoost = 2;
  // Degrees per real second the ring turns about the world x axis.
  static constexpr float TurnSpeed = -30.f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnZoneEnter(eng::Collider& other) override;

private:
  eng::Ref<eng::MeshRenderer> _skinnedMeshRenderer; // found among the children
  eng::Ref<eng::GameObject> _model;                 // the first child: the ring that turns
  float _coinMultiplierDuration = 0.f;              // seconds of real time the boost lasts
  bool _passed = false;                             // colliders go at the frame's end
};
