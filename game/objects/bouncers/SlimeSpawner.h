#pragma once

#include "engine/core/RunWide.h"
#include "game/objects/bouncers/BouncerSpawnerBase.h"

// Stands slimes on every chunk from the first one: now and then a big one, two small ones early in
// the run and one later, and extra small ones while the bow's bounce upgrade is ahead of what the
// run has handed out so far.
class ZK_SlimeSpawner : public ZK_GroundSpawnerBase {
  ENG_TYPE(ZK_SlimeSpawner)
public:
  // World x from which a chunk gets one small slime instead of two.
  static constexpr float FewerSlimesFrom = 20000.f;
  // Extra small slimes a chunk gets once the extras are due.
  static constexpr int ExtraSlimes = 2;

  // The chance of one big slime per chunk, copied from the tuning at every load of the game scene.
  static inline eng::RunWide<float> BigSlimesProbabilityOfSpawn{0.f};
  // Extra-slime level reached in this run; 0 at every load of the game scene.
  static inline eng::RunWide<int> QuantitySpawners{0};
  // Bounce levels that do not count for extra slimes: 0 at every load, raised when space opens.
  static inline eng::RunWide<int> IgnoreBounceQuantity{0};

  void Reflect(eng::Fields& fields) override;
  // Chunks counted towards the next extra-slime level, for tests.
  static int Counter() { return _counter; }

protected:
  void Spawn() override;

private:
  void PlaceSlime(const eng::ResourcePath& slime, std::vector<float>& points);
  // Whether the extras are due, counting this chunk towards the next level.
  static bool ExtrasDue();

  eng::ResourcePath _bigSlime;
  eng::ResourcePath _smallSlime;
  // Chunks counted towards the next extra-slime level; reset only when a level is reached.
  static inline eng::RunWide<int> _counter{0};
};
