/*
 * Holds what the bouncer kinds share: the check against standing monsters, the two ways a bouncer
 * ends, and the steps of an arrow hit. A collider entering the zone is checked at once and, if it
 * changes nothing, kept in _inside, which FixedUpdate checks again on each physics step until the
 * collider leaves. A bouncer blown up by a monster is destroyed right away, while one that was hit
 * can hide its model and run ShowExplosionEffect, which destroys it later. The functions in
 * bouncer_hit keep no state and reach the combo, coins, bow and audio through their shared
 * instances.
 */
#include "game/objects/bouncers/Bouncer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/combo/InscriptionSpawner.h"
#include "game/economy/CoinsCurrency.h"
#include "game/flight/Arrow.h"
#include "game/flight/ArrowCollider.h"
#include "game/flight/Bow.h"
#include "game/objects/bouncers/StandingMonster.h"
#include "game/ui/AudioManager.h"

#include <algorithm>
#include <string>

void ZK_Bouncer::Reflect(eng::Fields& fields) {
  fields.Field("_explosionEffect", _explosionEffect);
  fields.Field("_hitEffect", _hitEffect);
}

// The effect gets no parent, so it outlives the bouncer, which callers destroy straight
// afterwards. The factor multiplies the template's own scale: 0.5 becomes 2.5.
void ZK_Bouncer::BlowUp() {
  if (_explosionEffect.Empty())
    return;
  eng::GameObject* effect = eng::Loader::Instantiate(_explosionEffect.path);
  if (!effect)
    return;
  eng::Transform& place = effect->GetTransform();
  place.SetPosition(GetTransform().Position());
  place.SetRotation(eng::Quat{1.f, 0.f, 0.f, 0.f});
  place.SetLocalScale(place.LocalScale() * BlowUpEffectScale);
}

bool ZK_Bouncer::Gone() const { return Owner().DestroyPending(); }

// Only the collider's own object is searched, not its parents, so a part of the arrow without the
// arrow's collider component does not count as a hit.
ZK_Arrow* ZK_Bouncer::ArrowOf(eng::Collider& collider) {
  const ZK_ArrowCollider* arrowCollider = collider.Owner().GetComponent<ZK_ArrowCollider>();
  ZK_Arrow* arrow = arrowCollider ? arrowCollider->Arrow() : nullptr;
  // Once it is in the ground the run is over and its payout is fixed: a zone it touched in the
  // landing step must not count a bounce more, pay or relaunch it.
  return arrow && !arrow->StickIn ? arrow : nullptr;
}

// True means the bouncer is finished, either by this call or earlier in the frame, and the caller
// must stop. False also covers a monster that is not standing yet, which is why its collider has
// to stay in _inside. OnZoneEnter passes no result on, so a derived kind asks Gone() after calling
// it.
bool ZK_Bouncer::CheckStandingMonster(eng::Collider& other) {
  if (Gone())
    return true;
  const ZK_StandingMonster* monster = other.Owner().GetComponentInParent<ZK_StandingMonster>();
  if (!monster || !monster->IsStanding())
    return false;
  BlowUp();
  eng::Engine::Destroy(&Owner());
  return true;
}

void ZK_Bouncer::OnZoneEnter(eng::Collider& other) {
  if (CheckStandingMonster(other))
    return;
  _inside.emplace_back(&other);
}

void ZK_Bouncer::OnZoneExit(eng::Collider& other) {
  // Entries whose collider has been destroyed are dropped along the way, since they may never
  // report an exit.
  std::erase_if(_inside, [&other](const eng::Ref<eng::Collider>& in) { return !in || in.Get() == &other; });
}

void ZK_Bouncer::FixedUpdate() {
  // A monster can come to stand while it is already inside (it lands, or stops walking).
  for (size_t i = 0; i < _inside.size(); ++i)
    if (eng::Collider* other = _inside[i].Get(); other && CheckStandingMonster(*other))
      return;
}

// The bouncer must stay alive while this runs, as its last step destroys it. With no effect to
// show, the loop is skipped and the bouncer goes at once; the same happens early if the effect is
// destroyed before the time is up.
eng::Routine ZK_Bouncer::ShowExplosionEffect() {
  float timer = ExplosionSeconds;
  ShowModel(false);
  eng::Ref<eng::GameObject> effect;
  auto inFrontOfCamera = [] {
    const eng::Camera* camera = eng::Camera::Main();
    // Without a main camera the effect sits at the world origin.
    if (!camera)
      return eng::Vec3(0.f);
    const eng::Transform& view = camera->GetTransform();
    return view.Position() + view.Forward() * EffectAheadOfCamera;
  };
  if (!_explosionEffect.Empty())
    if (eng::GameObject* made = eng::Loader::Instantiate(_explosionEffect.path)) {
      made->GetTransform().SetPosition(inFrontOfCamera());
      made->GetTransform().SetRotation(eng::Quat{1.f, 0.f, 0.f, 0.f});
      effect = made;
    }
  // The burst rides with the view while the camera follows the relaunched arrow.
  while (timer > 0.f && effect) {
    effect->GetTransform().SetPosition(inFrontOfCamera());
    timer -= eng::Time::Delta();
    co_await eng::Wait::Frame();
  }
  eng::Engine::Destroy(&Owner());
}

void ZK_Bouncer::DestroyColliders() {
  for (eng::Collider* collider : Owner().GetComponentsInChildren<eng::Collider>(true))
    eng::Engine::Destroy(collider);
  // The object can live on for seconds while its effect plays. Emptying the list keeps FixedUpdate
  // from letting a standing monster blow up a bouncer that is already spent.
  _inside.clear();
}

void ZK_Bouncer::ShowModel(bool visible) {
  // Only renderers below the bouncer are switched; the effects are made without a parent and stay
  // visible.
  for (eng::Renderer* renderer : Owner().GetComponentsInChildren<eng::Renderer>(true))
    renderer->SetEnabled(visible);
}

void ZK_Bouncer::SpawnHitEffect(const eng::Vec3& where) const { bouncer_hit::SpawnEffect(_hitEffect, where); }

namespace bouncer_hit {

void TrySpawnInscription() {
  if (ZK_InscriptionSpawner* inscriptions = ZK_InscriptionSpawner::Instance())
    inscriptions->TrySpawnInscription();
}

void RecordBounce(ZK_ComboCounter::BounceSender sender, bool quietly) {
  if (ZK_ComboCounter* combo = ZK_ComboCounter::Instance())
    combo->RecordBounce(sender, quietly);
}

void PayCoins(int coins, const eng::Vec3& from) {
  // A negative count must not reach the cast below, where it would turn into a huge unsigned
  // amount.
  if (coins <= 0)
    return;
  ZK_CoinsCurrency::Instance()->Add(static_cast<uint64_t>(coins), true, 0.f);
  if (ZK_Bow* bow = ZK_Bow::Instance())
    bow->OnCoinEffectEvent.Invoke(coins, from);
}

// A dive value of 0.4 gives 1, 1.6 stays 1.6, and 5 gives 2.
float DivePower(float divingTime) { return std::clamp(divingTime, 1.f, 2.f); }

void BounceWithDive(ZK_Arrow& arrow, ZK_ComboCounter::BounceSender sender, int coins, eng::Vec2 direction) {
  TrySpawnInscription();
  RecordBounce(sender, false);
  PayCoins(coins, arrow.GetTransform().Position());
  arrow.DisableColliderOnTime();
  // Read before the push: the push ends the dive and clears it.
  const float power = DivePower(arrow.DivingTime());
  arrow.Push({direction.x, direction.y, 0.f}, power, 1.f);
}

void SpawnEffect(const eng::ResourcePath& effect, const eng::Vec3& where) {
  if (effect.Empty())
    return;
  if (eng::GameObject* made = eng::Loader::Instantiate(effect.path))
    made->GetTransform().SetPosition(where);
}

void PlayOneOfThree(std::string_view prefix) {
  ZK_AudioManager* audio = ZK_AudioManager::Instance();
  if (!audio)
    return;
  // The upper bound is exclusive, so the draw is 1, 2 or 3. The prefix must bring its own
  // separator: "bomb_explosion_" becomes "bomb_explosion_2".
  audio->PlayOneShot(std::string(prefix) + std::to_string(eng::Random::Range(1, 4)));
}

} // namespace bouncer_hit
