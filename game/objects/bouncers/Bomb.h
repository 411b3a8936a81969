#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RunWide.h"
#include "game/objects/bouncers/Bouncer.h"

namespace eng {
class MeshRenderer;
class SphereCollider;
} // namespace eng

// A bomb's tuning. A push is the arrow's velocity change (x forward, y up) at power 1; a chance is
// 0..1 per chunk.
struct ZK_BombTuning {
  void Reflect(eng::Fields& fields);
  float ProbabilityOfSpawn = 0.f;
  eng::Vec2 ShotDirection{0.f, 0.f};
  int CoinDrops = 2;
};

// A bomb bobbing up and down over a chunk. The arrow sets it off: it is thrown on, the combo jumps
// by five (ten under a combo boost), and the blast clears every bouncer in its reach. It pays once;
// the burnt-out bomb stays as a blast zone until its chunk goes.
class ZK_Bomb : public ZK_Bouncer {
  ENG_TYPE(ZK_Bomb)
public:
  // The relaunch, copied from the tuning at every load of the game scene.
  static inline eng::RunWide<eng::Vec2> ShotDirection{eng::Vec2{0.f, 0.f}};
  // Bombs bob only while true: they hold still while the arrow locks onto a monster.
  static inline eng::RunWide<bool> CanMove{true};
  // Height a bomb bobs above and below where it was made.
  static constexpr float BobHeight = 100.f;

  // A bomb went off: true when under a boost of 2 or more (the "combo 10" label), else false (the
  // "combo 5" label). The game window pops the label.
  static eng::Event<bool>& OnBlastEvent();

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnZoneEnter(eng::Collider& other) override;

  bool HasBlown() const { return _canDestroyAll; }

private:
  void Blast();

  float _flySpeed = 20.f;                           // world units per real second, ±1 when made
  eng::Vec3 _direction{0.f, 1.f, 0.f};              // x and z authored, y chosen when made
  float _startY = 0.f;                              // world height when made
  int _addComboValue = 5;                           // quiet bounces the blast reports (twice under a boost)
  float _blowUpRadius = 100.f;                      // the blast zone's radius
  eng::Ref<eng::MeshRenderer> _skinnedMeshRenderer; // found among the children; pulses by two shapes
  eng::Ref<eng::SphereCollider> _zone;              // found on the bomb; grows into the blast zone
  bool _canDestroyAll = false;                      // blown: contacts are blasts from now on
};
