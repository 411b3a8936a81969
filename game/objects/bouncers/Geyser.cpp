/*
 * Drives a ground vent: it starts with the small jet and, after one random delay, switches for
 * good to the big one. SetJet keeps the visible jet and the collision zone in step, and
 * OnZoneEnter throws whatever arrow enters that zone. The push and the push counter are static, so
 * they are shared by the geysers and set anew when the tuning is copied.
 */
#include "game/objects/bouncers/Geyser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameSettings.h"
#include "game/core/TuningRecords.h"
#include "game/flight/Arrow.h"
#include "game/objects/bouncers/Bouncer.h"
#include "game/objects/bouncers/GeyserSpawner.h"
#include "game/objects/bouncers/Mashroom.h"

ENG_REGISTER_COMPONENT(ZK_Geyser);
ZK_REGISTER_TUNING(ZK_GeyserTuning);

namespace {
void CopyGeyserTuning(const ZK_GameSettingsData& active) {
  ZK_Geyser::ShotDirection = active.Tuning<ZK_GeyserTuning>().ShotDirection;
  ZK_GeyserSpawner::ProbabilityOfSpawn = active.Tuning<ZK_GeyserTuning>().ProbabilityOfSpawn;
  // The settings are made once per load of the game scene: a new run.
  ZK_Geyser::ResetPushesThisRun();
}
} // namespace
ZK_REGISTER_TUNING_COPY(CopyGeyserTuning);

void ZK_GeyserTuning::Reflect(eng::Fields& fields) {
  tuning::Chance(fields, "GeyserProbabilityOfSpawn", ProbabilityOfSpawn);
  tuning::Push(fields, "GeyserShotDirection", ShotDirection);
  tuning::Count(fields, "CoinDropsQuantityGeyser", CoinDrops);
}

void ZK_Geyser::Reflect(eng::Fields& fields) {
  fields.Field("_blowoutColliderSize", _blowoutColliderSize);
  fields.Field("_miniBlowoutColliderSize", _miniBlowoutColliderSize);
  fields.Field("_minDelay", _minDelay);
  fields.Field("_maxDelay", _maxDelay);
  // Checked once both delays have been through Field, so it judges the final pair; equal delays
  // pass and give a fixed wait.
  if (_minDelay > _maxDelay)
    fields.Context().Fail("_minDelay is at most _maxDelay");
  fields.Field("_blowout", _blowout);
  fields.Field("_miniBlowout", _miniBlowout);
  fields.Field("_collider", _collider);
  fields.Field("_hitEffect", _hitEffect);
}

void ZK_Geyser::Start() {
  SetJet(false);
  StartRoutine(BlowOutLater());
}

eng::Routine ZK_Geyser::BlowOutLater() {
  co_await eng::Wait::RealSeconds(eng::Random::Range(_minDelay, _maxDelay));
  SetJet(true);
}

// The zone's centre is half its height, which keeps the bottom at 0: a height of 60 gives centre
// 30, a height of 300 gives 150.
void ZK_Geyser::SetJet(bool big) {
  _blowingOut = big;
  if (_miniBlowout)
    _miniBlowout->SetActive(!big);
  if (_blowout)
    _blowout->SetActive(big);
  if (_collider) {
    const eng::Vec3 size = big ? _blowoutColliderSize : _miniBlowoutColliderSize;
    _collider->SetSize(size);
    // The zone stands on the vent and grows upwards with the jet.
    _collider->SetCenter({0.f, size.y / 2.f, 0.f});
  }
}

// A slime is removed and ends the call, so only arrows reach the push and the count. The push is
// the same for both jets; the big one is just easier to hit.
void ZK_Geyser::OnZoneEnter(eng::Collider& other) {
  if (RemoveSlimeOnTop(other))
    return;
  ZK_Arrow* arrow = ZK_Bouncer::ArrowOf(other);
  if (!arrow)
    return;
  // Geysers count as slimes in the combo; the run's own count keeps them apart.
  bouncer_hit::BounceWithDive(*arrow, ZK_ComboCounter::BounceSender::Slime,
                              ZK_GameSettings::Tuning<ZK_GeyserTuning>().CoinDrops, ShotDirection);
  _pushesThisRun += 1;
  bouncer_hit::SpawnEffect(_hitEffect, arrow->GetTransform().Position());
}
