#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/combo/ComboCounter.h"

#include <string_view>
#include <vector>

namespace eng {
class Collider;
}
class ZK_Arrow;

// A thing on a chunk the flying arrow bounces off (balloon, bomb, slime, mushroom, portal): it pays
// coins, counts a bounce into the combo and relaunches the arrow. The base blows the bouncer up when
// a standing monster overlaps it, and holds the pieces every kind's hit shares.
class ZK_Bouncer : public eng::Component {
public:
  // Scale the explosion effect takes over its template when the bouncer is blown up.
  static constexpr float BlowUpEffectScale = 5.f;
  // Seconds of game time the hit effect rides in front of the camera before the bouncer goes.
  static constexpr float ExplosionSeconds = 3.f;
  // Distance in front of the camera that effect rides at.
  static constexpr float EffectAheadOfCamera = 2.f;

  void Reflect(eng::Fields& fields) override;

  // Shows the explosion effect where the bouncer is (nothing without one); the caller destroys it.
  virtual void BlowUp();
  // A bomb's blast leaves it alone (the mimic chest); every other kind is blown up.
  virtual bool SurvivesBlasts() const { return false; }
  // Every kind runs this first: a standing monster entering the zone blows the bouncer up.
  void OnZoneEnter(eng::Collider& other) override;
  void OnZoneExit(eng::Collider& other) override;
  // The same check while a collider stays inside.
  void FixedUpdate() override;

  // The flying arrow a collider belongs to (it carries the arrow's collider component); null for
  // anything else, and for an arrow already stuck in the ground.
  static ZK_Arrow* ArrowOf(eng::Collider& collider);

protected:
  // The bouncer went in this frame (blown up by a monster or a bomb, or consumed).
  bool Gone() const;
  // The hit effect in front of the camera for three seconds, with the model hidden; then the
  // bouncer's object is destroyed.
  eng::Routine ShowExplosionEffect();
  // Switches off every collider of the bouncer, so the arrow cannot meet it again.
  void DestroyColliders();
  // The model's renderers on or off.
  void ShowModel(bool visible);
  // The burst where the arrow met the bouncer (nothing without one).
  void SpawnHitEffect(const eng::Vec3& where) const;

  eng::ResourcePath _explosionEffect; // may be empty: the bouncer then blows up without an effect
  eng::ResourcePath _hitEffect;       // particles at the hit; may be empty

private:
  bool CheckStandingMonster(eng::Collider& other);

  std::vector<eng::Ref<eng::Collider>> _inside; // colliders in the zone now, for the stay check
};

// The steps of a hit every bouncer kind shares, in the order each kind calls them.
namespace bouncer_hit {
// May pop a praise inscription.
void TrySpawnInscription();
// A bounce for the combo; nothing without a combo counter in the scene.
void RecordBounce(ZK_ComboCounter::BounceSender sender, bool quietly);
// Coins found in the run, and the coin icons flying from the arrow to the counter.
void PayCoins(int coins, const eng::Vec3& from);
// The push a dive gives: the dive value kept between 1 and 2, so a long dive bounces up to twice as
// hard and a short one never weaker than a plain bounce.
float DivePower(float divingTime);
// The ground bouncers' hit (slimes, mushrooms, geysers): inscription, bounce, coins, the arrow's
// collider off for a moment, and the push scaled by the dive.
void BounceWithDive(ZK_Arrow& arrow, ZK_ComboCounter::BounceSender sender, int coins, eng::Vec2 direction);
// An effect template made at a world point, unturned; nothing for an empty path.
void SpawnEffect(const eng::ResourcePath& effect, const eng::Vec3& where);
// One of "<prefix>1", "<prefix>2", "<prefix>3", chosen evenly.
void PlayOneOfThree(std::string_view prefix);
} // namespace bouncer_hit
