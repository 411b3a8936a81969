#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunWide.h"

namespace eng {
class BoxCollider;
class Collider;
class GameObject;
} // namespace eng

// A geyser's tuning. A push is the arrow's velocity change (x forward, y up) at power 1.
struct ZK_GeyserTuning {
  void Reflect(eng::Fields& fields);
  float ProbabilityOfSpawn = 0.f;
  eng::Vec2 ShotDirection{0.f, 0.f};
  int CoinDrops = 2;
};

// A vent in the ground that puffs a small jet and, after a while, blows out a tall one: an arrow
// that flies into the jet is thrown almost straight up, harder after a dive. Not a bouncer: monsters
// and bombs leave it alone.
class ZK_Geyser : public eng::Component {
  ENG_TYPE(ZK_Geyser)
public:
  // The relaunch, copied from the tuning at every load of the game scene.
  static inline eng::RunWide<eng::Vec2> ShotDirection{eng::Vec2{0.f, 0.f}};

  // Pushes geysers gave in this run (since the game scene was last loaded).
  static int PushesThisRun() { return _pushesThisRun; }
  static void ResetPushesThisRun() { _pushesThisRun = 0; }

  void Reflect(eng::Fields& fields) override;
  void Start() override;
  void OnZoneEnter(eng::Collider& other) override;

  bool IsBlowingOut() const { return _blowingOut; }

private:
  eng::Routine BlowOutLater();
  void SetJet(bool big);

  eng::Vec3 _blowoutColliderSize{40.f, 300.f, 120.f};    // the zone once the big jet is on
  eng::Vec3 _miniBlowoutColliderSize{40.f, 60.f, 120.f}; // the zone of the small jet
  float _minDelay = 5.f;                                 // real seconds before the big jet, at least
  float _maxDelay = 10.f;                                // and at most
  eng::Ref<eng::GameObject> _blowout;                    // the big jet
  eng::Ref<eng::GameObject> _miniBlowout;                // the small jet
  eng::Ref<eng::BoxCollider> _collider;                  // the zone that follows the jet
  eng::ResourcePath _hitEffect;                          // spray where the arrow meets the jet; may be empty
  bool _blowingOut = false;

  static inline eng::RunWide<int> _pushesThisRun{0};
};
