#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunWide.h"
#include "game/objects/bouncers/Bouncer.h"
#include "game/objects/bouncers/Looks.h"

#include <vector>

namespace eng {
class GameObject;
}
class ZK_Bow;

// The slimes' tuning: small ones, several a chunk, push less after every slime bounce; a big one
// now and then. A push is the arrow's velocity change (x forward, y up) at power 1.
struct ZK_SlimeTuning {
  void Reflect(eng::Fields& fields);
  float PercentagePowerReduction = 0.15f; // fraction (0..1) the small-slime push shrinks per bounce
  int SmallSlimesMinPerChunk = 1;         // at most SmallSlimesMaxPerChunk in the shipped asset
  int SmallSlimesMaxPerChunk = 1;
  eng::Vec2 SmallSlimeShotDirection{0.8f, 0.7f};      // small-slime push at the start of a run
  eng::Vec2 SmallSlimeMinShotDirection{0.5f, 0.375f}; // floor of the shrinking small-slime push
  float BigSlimesProbabilityOfSpawn = 0.2f;
  eng::Vec2 BigSlimeShotDirection{1.1f, 0.9f};
  int CoinDropsSmall = 15;
  int CoinDropsBig = 50;
};

// A jelly blob sitting on the ground, small or big: the arrow bounces off it, harder after a dive,
// and it stays for the next pass. Every slime bounce weakens the small slimes' push a little, down
// to a floor, so a run of slime bounces dies out.
class ZK_Slime : public ZK_Bouncer {
  ENG_TYPE(ZK_Slime)
public:
  // The class-wide pushes, copied from the tuning at every load of the game scene.
  static inline eng::RunWide<eng::Vec2> SmallSlimeShotDirection{eng::Vec2{0.f, 0.f}}; // shrinks in a run
  static inline eng::RunWide<eng::Vec2> SmallSlimeMinShotDirection{eng::Vec2{0.f, 0.f}};
  static inline eng::RunWide<float> PercentagePowerReduction{0.f};
  static inline eng::RunWide<eng::Vec2> BigSlimeShotDirection{eng::Vec2{0.f, 0.f}};

  // After a slime push: the small-slime push loses PercentagePowerReduction of itself, and drops to
  // its floor once either axis would fall below it.
  static void ReduceSmallSlimeDirection();

  // Scale factor of the blow-up splash over its template.
  static constexpr float SplashScale = 150.f;
  // Real seconds a slime takes to grow in at the first launch.
  static constexpr float GrowSeconds = 1.f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void BlowUp() override;
  void Update() override;
  void OnZoneEnter(eng::Collider& other) override;

  bool IsBigSlime() const { return _isBigSlime; }
  int ColorNumber() const { return _colorNumber; }

private:
  void OnBowFire(eng::GameObject* arrow);
  eng::Routine Grow();

  std::vector<eng::Ref<eng::GameObject>> _models;   // one per colour; one is shown
  bool _isBigSlime = false;                         // true on the big slime's template
  std::vector<eng::ResourcePath> _explosionEffects; // one splash per colour, by _models' index
  std::vector<eng::ResourcePath> _hitEffects;       // drops per colour; else the base's _hitEffect
  eng::Ref<eng::GameObject> _look;                  // grows in at the first launch; the models' parent
  float _scale = 1.f;                               // the look's scale it grows to
  looks::Squash _squash;                            // the chosen model's idle squash
  eng::Ref<eng::GameObject> _modelTransform;        // the chosen model
  eng::Ref<ZK_Bow> _bow;                            // the scene's bow, found when made
  int _colorNumber = 0;                             // index of the chosen model
};
