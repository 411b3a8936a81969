/*
 * Runs a bomb through two states split by _canDestroyAll. Before the blast it bobs about its
 * starting height and waits for the arrow, whose contact pays, records a bounce, relaunches the
 * arrow and then calls Blast. Blast flips the state and widens the zone, so the same OnZoneEnter
 * now blows up the bouncers it reaches and no longer looks for the arrow. While enabled, each bomb
 * is counted in the spawner's shared QuantityOnMap.
 */
#include "game/objects/bouncers/Bomb.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/Pause.h"
#include "game/camera/Camera.h"
#include "game/camera/CameraEffects.h"
#include "game/combo/ComboMultiplier.h"
#include "game/core/GameSettings.h"
#include "game/core/TuningRecords.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/objects/bouncers/BombSpawner.h"

#include <cmath>
#include <numbers>

ENG_REGISTER_COMPONENT(ZK_Bomb);
ZK_REGISTER_TUNING(ZK_BombTuning);

namespace {
void CopyBombTuning(const ZK_GameSettingsData& active) {
  ZK_Bomb::ShotDirection = active.Tuning<ZK_BombTuning>().ShotDirection;
  ZK_Bomb::CanMove = true;
  // The spawner's chance is a shared value too and is filled here, from the bomb's own tuning
  // record.
  ZK_BombSpawner::ProbabilityOfSpawn = active.Tuning<ZK_BombTuning>().ProbabilityOfSpawn;
}
} // namespace
ZK_REGISTER_TUNING_COPY(CopyBombTuning);

void ZK_BombTuning::Reflect(eng::Fields& fields) {
  tuning::Chance(fields, "BombsProbabilityOfSpawn", ProbabilityOfSpawn);
  tuning::Push(fields, "BombsShotDirection", ShotDirection);
  tuning::Count(fields, "CoinDropsQuantityBombs", CoinDrops);
}

eng::Event<bool>& ZK_Bomb::OnBlastEvent() {
  static eng::Event<bool> blast;
  return blast;
}

void ZK_Bomb::Reflect(eng::Fields& fields) {
  ZK_Bouncer::Reflect(fields);
  fields.Field("_flySpeed", _flySpeed);
  fields.Field("_direction", _direction);
  fields.Field("_addComboValue", _addComboValue);
  fields.Field("_blowUpRadius", _blowUpRadius);
}

void ZK_Bomb::Awake() {
  _skinnedMeshRenderer = Owner().GetComponentInChildren<eng::MeshRenderer>(true);
  _zone = Owner().GetComponent<eng::SphereCollider>();
  // The arrow locking onto a monster holds every bomb still, so the shot is not spoiled.
  if (ZK_Bow* bow = ZK_Bow::Instance())
    bow->OnTargetAheadEvent.Subscribe(this, [](ZK_Arrow&, ZK_ArrowTarget&, bool) { CanMove = false; });
}

void ZK_Bomb::Start() {
  // Bobbing starts from where the spawner put it, which is after the bomb was made.
  _direction.y = eng::Random::Value() < 0.5f ? 1.f : -1.f;
  _startY = GetTransform().Position().y;
  _flySpeed += eng::Random::Range(-1.f, 1.f);
}

// Enabling and disabling come in pairs, so the count follows the bombs that are active: one in a
// hidden chunk gives up its place and takes it back when shown. Changing only one of the two would
// make the count drift.
void ZK_Bomb::OnEnable() { ZK_BombSpawner::QuantityOnMap += 1.f; }

void ZK_Bomb::OnDisable() { ZK_BombSpawner::QuantityOnMap += -1.f; }

void ZK_Bomb::Update() {
  if (_skinnedMeshRenderer) {
    const float t = static_cast<float>(eng::Time::Now());
    constexpr float pi = std::numbers::pi_v<float>;
    // Sine plus one runs from 0 to 2, so each weight swings between 0 and 100. The first shape
    // repeats every 0.2 seconds, the second about every 2.3. This stands before the CanMove check,
    // so a bomb held still goes on pulsing.
    _skinnedMeshRenderer->SetBlendShapeWeight(0, 50.f * (std::sin(10.f * pi * t) + 1.f));
    _skinnedMeshRenderer->SetBlendShapeWeight(1, 50.f * (std::sin(6.f * pi * t / 7.f) + 1.f));
  }
  if (!CanMove)
    return;
  eng::Transform& place = GetTransform();
  place.Translate(_direction * _flySpeed * ZK_Pause::RunDelta());
  const float y = place.Position().y;
  // Made at height 300, a bomb turns above 400 when rising and below 200 when sinking. Testing the
  // heading as well keeps it from flipping back and forth while it is still outside the band.
  if ((_direction.y > 0.f && y > _startY + BobHeight) || (_direction.y < 0.f && y < _startY - BobHeight))
    _direction = -_direction;
}

void ZK_Bomb::OnZoneEnter(eng::Collider& other) {
  ZK_Bouncer::OnZoneEnter(other);
  if (Gone())
    return;
  // This branch returns before the arrow is looked up, which is why a blown bomb cannot pay or
  // relaunch again.
  if (_canDestroyAll) {
    ZK_Bouncer* caught = other.Owner().GetComponentInParent<ZK_Bouncer>();
    // The bomb is a bouncer itself, so its own colliders must be left out. A second bomb caught
    // here only gets BlowUp and is destroyed; its Blast does not run, so bombs set off no chain.
    if (caught && caught != this && !caught->SurvivesBlasts()) {
      caught->BlowUp();
      eng::Engine::Destroy(&caught->Owner());
    }
    return;
  }
  ZK_Arrow* arrow = ArrowOf(other);
  if (!arrow)
    return;
  const ZK_BombTuning& tuning = ZK_GameSettings::Tuning<ZK_BombTuning>();
  bouncer_hit::TrySpawnInscription();
  bouncer_hit::PayCoins(tuning.CoinDrops, arrow->GetTransform().Position());
  bouncer_hit::RecordBounce(ZK_ComboCounter::BounceSender::Bomb, false);
  const eng::Vec2 push = ShotDirection;
  arrow->Push({push.x, push.y, 0.f}, 1.f, 1.f);
  Blast();
}

void ZK_Bomb::Blast() {
  bouncer_hit::PlayOneOfThree("bomb_explosion_");
  // Set before the radius grows, so a contact caused by the wider zone already counts as a blast.
  _canDestroyAll = true;
  if (_zone)
    _zone->SetRadius(_blowUpRadius);
  SpawnHitEffect(GetTransform().Position());

  const int multiplier = ZK_ComboMultiplier::Instance() ? ZK_ComboMultiplier::Instance()->Value : 1;
  // The boost doubles the count once, whatever its size: with _addComboValue at 5, a multiplier of
  // 1 gives 5 bounces, and 2 or 3 both give 10. They come on top of the bounce recorded for the
  // hit itself.
  const int bounces = multiplier > 1 ? 2 * _addComboValue : _addComboValue;
  // Any of the kinds up to the mimic, so the run's list of what it bounced off shows the blast.
  constexpr int SenderKinds = static_cast<int>(ZK_ComboCounter::BounceSender::Mimik) + 1;
  for (int i = 0; i < bounces; ++i)
    bouncer_hit::RecordBounce(static_cast<ZK_ComboCounter::BounceSender>(eng::Random::Range(0, SenderKinds)),
                              true);

  if (ZK_Camera* camera = ZK_Camera::Instance())
    if (ZK_CameraEffects* effects = camera->Effect())
      effects->ShowSlimeDropEffect();
  OnBlastEvent().Invoke(multiplier >= 2);
}
