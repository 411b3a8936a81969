/*
 * Runs a ring that rewards an arrow for passing through without changing its flight. While
 * enabled, the portal counts itself in the spawner's QuantityOnMap, which limits how many more are
 * placed. The first arrow to enter sets _passed, collects coins, is recorded as a bounce and
 * starts the combo boost; after that the colliders are removed.
 */
#include "game/objects/bouncers/Portal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/combo/ComboMultiplier.h"
#include "game/core/GameSettings.h"
#include "game/core/TuningRecords.h"
#include "game/flight/Arrow.h"
#include "game/objects/bouncers/PortalSpawner.h"
#include "game/ui/AudioManager.h"

ENG_REGISTER_COMPONENT(ZK_Portal);
ZK_REGISTER_TUNING(ZK_PortalTuning);

namespace {
void CopyPortalTuning(const ZK_GameSettingsData& active) {
  ZK_Portal::ShotDirection = active.Tuning<ZK_PortalTuning>().ShotDirection;
  ZK_PortalSpawner::ProbabilityOfSpawn = active.Tuning<ZK_PortalTuning>().ProbabilityOfSpawn;
}
} // namespace
ZK_REGISTER_TUNING_COPY(CopyPortalTuning);

void ZK_PortalTuning::Reflect(eng::Fields& fields) {
  tuning::Chance(fields, "PortalProbabilityOfSpawn", ProbabilityOfSpawn);
  tuning::Push(fields, "PortalShotDirection", ShotDirection);
  tuning::Count(fields, "CoinDropsQuantityPortal", CoinDrops);
}

void ZK_Portal::Reflect(eng::Fields& fields) {
  ZK_Bouncer::Reflect(fields);
  fields.Field("_coinMultiplierDuration", _coinMultiplierDuration);
}

// The turning ring is the first child, so the order of the template's children matters; without
// children _model stays null and Update turns nothing.
void ZK_Portal::Awake() {
  _skinnedMeshRenderer = Owner().GetComponentInChildren<eng::MeshRenderer>(true);
  if (GetTransform().ChildCount() > 0)
    _model = &GetTransform().GetChild(0)->Owner();
}

// Must stay paired with OnDisable: a missed decrement would leave the count too high and hold back
// later portals.
void ZK_Portal::OnEnable() { ZK_PortalSpawner::QuantityOnMap += 1.f; }
void ZK_Portal::OnDisable() { ZK_PortalSpawner::QuantityOnMap += -1.f; }

void ZK_Portal::Update() {
  // It keeps turning over a paused run: the pause shows a living world.
  if (_model) {
    eng::Transform& ring = _model->GetTransform();
    // The step is multiplied on the left, which turns the ring about the world x axis; on the
    // right it would use the ring's own axis. A frame of 0.02 real seconds turns it by -0.6
    // degrees.
    ring.SetRotation(
        glm::angleAxis(glm::radians(TurnSpeed * eng::Time::RealDelta()), eng::Vec3{1.f, 0.f, 0.f}) *
        ring.Rotation());
  }
}

void ZK_Portal::OnZoneEnter(eng::Collider& other) {
  ZK_Bouncer::OnZoneEnter(other);
  if (Gone() || _passed)
    return;
  ZK_Arrow* arrow = ArrowOf(other);
  if (!arrow)
    return;
  // Set before any reward, because the colliders outlive this call and a second contact in the
  // same frame would otherwise pay again.
  _passed = true;
  const ZK_PortalTuning& tuning = ZK_GameSettings::Tuning<ZK_PortalTuning>();
  bouncer_hit::TrySpawnInscription();
  bouncer_hit::PayCoins(tuning.CoinDrops, arrow->GetTransform().Position());
  // The pass is recorded before the boost it grants is switched on.
  bouncer_hit::RecordBounce(ZK_ComboCounter::BounceSender::Portal, false);
  if (ZK_ComboMultiplier* multiplier = ZK_ComboMultiplier::Instance())
    multiplier->Activate(ComboBoost, _coinMultiplierDuration);
  // The effect appears at the portal's own position, not at the arrow's as with mushrooms.
  SpawnHitEffect(GetTransform().Position());
  StartRoutine(ShowExplosionEffect());
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot("portal_pass");
  DestroyColliders();
}
