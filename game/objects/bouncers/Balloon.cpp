/*
 * Drives a balloon from its making to its popping. The tuning copy refreshes the relaunch shared
 * by all balloons and lets them move; each balloon then picks a look and a side to drift to, and
 * turns back at the limits. The first arrow contact pays, records the bounce, throws the arrow on
 * and starts the base's explosion routine, which destroys the object at its end. A standing
 * monster or a bomb's blast goes through BlowUp instead and pays nothing.
 */
#include "game/objects/bouncers/Balloon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/base/Pause.h"
#include "game/core/GameSettings.h"
#include "game/core/TuningRecords.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/objects/bouncers/Looks.h"

ENG_REGISTER_COMPONENT(ZK_Balloon);
ZK_REGISTER_TUNING(ZK_BalloonTuning);

namespace {
void CopyBalloonTuning(const ZK_GameSettingsData& active) {
  ZK_Balloon::ShotDirection = active.Tuning<ZK_BalloonTuning>().ShotDirection;
  // A target lock clears this for all balloons at once, and nothing else in the balloon's code
  // sets it again.
  ZK_Balloon::CanMove = true;
}
} // namespace
ZK_REGISTER_TUNING_COPY(CopyBalloonTuning);

void ZK_BalloonTuning::Reflect(eng::Fields& fields) {
  tuning::Chance(fields, "BalloonsS1ProbabilityOfSpawn", ProbabilityOfSpawnS1);
  tuning::Chance(fields, "BalloonsS2ProbabilityOfSpawn", ProbabilityOfSpawnS2);
  tuning::Push(fields, "BalloonsShotDirection", ShotDirection);
  tuning::Count(fields, "CoinDropsQuantityBalloons", CoinDrops);
}

void ZK_Balloon::Reflect(eng::Fields& fields) {
  ZK_Bouncer::Reflect(fields);
  fields.Field("_models", _models);
  fields.Field("_direction", _direction);
  fields.Field("_speed", _speed);
  fields.Field("_speedCurver", _speedCurver);
}

void ZK_Balloon::Awake() {
  if (const int chosen = looks::ChooseModel(_models); chosen >= 0)
    _modelTransform = _models[static_cast<size_t>(chosen)];
  _direction.z = eng::Random::Value() < 0.5f ? 1.f : -1.f;
  if (_modelTransform)
    _modelTransform->GetTransform().SetLocalEulerAngles(
        {0.f, 10.f * static_cast<float>(eng::Random::Range(0, 36)), 0.f});
  // The arrow locking onto a monster holds every balloon still, so the shot is not spoiled.
  if (ZK_Bow* bow = ZK_Bow::Instance())
    bow->OnTargetAheadEvent.Subscribe(this, [](ZK_Arrow&, ZK_ArrowTarget&, bool) { CanMove = false; });
}

void ZK_Balloon::Update() {
  if (!CanMove)
    return;
  eng::Transform& place = GetTransform();
  place.Translate(_direction * _speed * ZK_Pause::RunDelta());
  const float z = place.Position().z;
  // The heading is tested along with the position, so a balloon still past the limit after turning
  // is not turned again: at z 15.3 heading out it flips, at 15.1 heading back it keeps going.
  if ((_direction.z > 0.f && z > TurnZ) || (_direction.z < 0.f && z < -TurnZ))
    _direction = -_direction;
  if (!_speedCurver.Empty())
    _speed = _speedCurver.Evaluate(z);
}

void ZK_Balloon::BlowUp() {
  ZK_Bouncer::BlowUp();
  SpawnHitEffect(GetTransform().Position());
}

void ZK_Balloon::OnZoneEnter(eng::Collider& other) {
  ZK_Bouncer::OnZoneEnter(other);
  if (Gone() || _hit)
    return;
  ZK_Arrow* arrow = ArrowOf(other);
  if (!arrow)
    return;
  // Another collider of the arrow can still enter before the colliders are gone; without the flag
  // it would be paid and pushed a second time.
  _hit = true;
  const ZK_BalloonTuning& tuning = ZK_GameSettings::Tuning<ZK_BalloonTuning>();
  bouncer_hit::TrySpawnInscription();
  bouncer_hit::PayCoins(tuning.CoinDrops, arrow->GetTransform().Position());
  bouncer_hit::RecordBounce(ZK_ComboCounter::BounceSender::Balloon, false);
  const eng::Vec2 push = ShotDirection;
  arrow->Push({push.x, push.y, 0.f}, 1.f, 1.f);
  SpawnHitEffect(GetTransform().Position());
  StartRoutine(ShowExplosionEffect());
  bouncer_hit::PlayOneOfThree("balloon_explode_");
  DestroyColliders();
}
