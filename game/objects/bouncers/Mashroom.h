#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RunWide.h"
#include "game/objects/bouncers/Bouncer.h"
#include "game/objects/bouncers/Looks.h"

#include <vector>

namespace eng {
class GameObject;
}

// A mushroom's tuning. A push is the arrow's velocity change (x forward, y up) at power 1.
struct ZK_MashroomTuning {
  void Reflect(eng::Fields& fields);
  float ProbabilityOfSpawn = 0.f;
  eng::Vec2 ShotDirection{0.8f, 0.7f};
  eng::Vec2 MinShotDirection{0.5f, 0.375f}; // floor of the push
  int CoinDrops = 15;
};

// A springy mushroom on the ground: the arrow bounces off its cap, harder after a dive, and it
// stays for the next pass. A slime that lands on it is squashed away.
class ZK_Mashroom : public ZK_Bouncer {
  ENG_TYPE(ZK_Mashroom)
public:
  // The relaunch, copied from the tuning at every load of the game scene; raised to the floor when
  // a run has lowered it below.
  static inline eng::RunWide<eng::Vec2> ShotDirection{eng::Vec2{0.f, 0.f}};
  static inline eng::RunWide<eng::Vec2> MinShotDirection{eng::Vec2{0.f, 0.f}};

  // After a mushroom push: the direction goes up to its floor when either axis is below it.
  static void RaiseToMinimum();

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Update() override;
  void OnZoneEnter(eng::Collider& other) override;

private:
  std::vector<eng::Ref<eng::GameObject>> _models; // alternative looks; one is shown
  looks::Squash _squash;                          // the chosen model's idle squash
  eng::Ref<eng::GameObject> _modelTransform;      // the chosen look
};

// A bouncer standing on the ground removes a slime placed on it (mushrooms and geysers share the
// ground points with the slimes). Returns whether the collider was a slime.
bool RemoveSlimeOnTop(eng::Collider& other);
