/*
 * Runs the mushroom: Awake picks and turns a model, Update squashes it, and OnZoneEnter removes
 * slimes or bounces the arrow. The push direction is static, so a change made after one hit
 * applies to the next hit on any mushroom. RemoveSlimeOnTop is a free function because geysers,
 * which are not bouncers, call it too.
 */
#include "game/objects/bouncers/Mashroom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/GameSettings.h"
#include "game/core/TuningRecords.h"
#include "game/flight/Arrow.h"
#include "game/objects/bouncers/Looks.h"
#include "game/objects/bouncers/MashroomSpawner.h"
#include "game/objects/bouncers/Slime.h"

ENG_REGISTER_COMPONENT(ZK_Mashroom);
ZK_REGISTER_TUNING(ZK_MashroomTuning);

namespace {
void CopyMashroomTuning(const ZK_GameSettingsData& active) {
  const ZK_MashroomTuning& tuning = active.Tuning<ZK_MashroomTuning>();
  ZK_Mashroom::ShotDirection = tuning.ShotDirection;
  ZK_Mashroom::MinShotDirection = tuning.MinShotDirection;
  ZK_MashroomSpawner::ProbabilityOfSpawn = tuning.ProbabilityOfSpawn;
}
} // namespace
ZK_REGISTER_TUNING_COPY(CopyMashroomTuning);

void ZK_MashroomTuning::Reflect(eng::Fields& fields) {
  tuning::Chance(fields, "MashroomProbabilityOfSpawn", ProbabilityOfSpawn);
  tuning::Push(fields, "MashroomShotDirection", ShotDirection);
  tuning::Push(fields, "MashroomMinShotDirection", MinShotDirection);
  tuning::Count(fields, "CoinDropsQuantityMashroom", CoinDrops);
}

// The collider may sit on a child of the slime, so the search goes up the parents and the slime's
// whole object is destroyed. True tells the caller to stop there.
bool RemoveSlimeOnTop(eng::Collider& other) {
  ZK_Slime* slime = other.Owner().GetComponentInParent<ZK_Slime>();
  if (!slime)
    return false;
  eng::Engine::Destroy(&slime->Owner());
  return true;
}

// Both axes are replaced together: with floor (0.5, 0.375), a direction of (0.8, 0.3) becomes
// (0.5, 0.375), so x drops while y rises.
void ZK_Mashroom::RaiseToMinimum() {
  const eng::Vec2 direction = ShotDirection;
  const eng::Vec2 floor = MinShotDirection;
  if (direction.x < floor.x || direction.y < floor.y)
    ShotDirection = floor;
}

void ZK_Mashroom::Reflect(eng::Fields& fields) {
  ZK_Bouncer::Reflect(fields);
  fields.Field("_models", _models);
}

// The first child is the fallback look when _models is empty. SpeedOutOfSpace is used as the
// seconds of one squash pass, so a larger value idles more slowly.
void ZK_Mashroom::Awake() {
  if (GetTransform().ChildCount() > 0)
    _modelTransform = &GetTransform().GetChild(0)->Owner();
  if (const int chosen = looks::ChooseModel(_models); chosen >= 0)
    _modelTransform = _models[static_cast<size_t>(chosen)];
  const float turn = eng::Random::Value() >= 0.5f ? 120.f : 60.f;
  if (_modelTransform) {
    eng::Transform& model = _modelTransform->GetTransform();
    model.SetLocalEulerAngles({0.f, turn, 0.f});
    _squash =
        looks::Squash(model, eng::Random::Range(0.75f, 0.95f), ZK_GameSettings::Current().SpeedOutOfSpace);
  }
}

void ZK_Mashroom::Update() { _squash.Step(eng::Time::Delta()); }

void ZK_Mashroom::OnZoneEnter(eng::Collider& other) {
  ZK_Bouncer::OnZoneEnter(other);
  // Asked after the base handler, so a mushroom that is gone by then neither pushes nor pays.
  if (Gone() || RemoveSlimeOnTop(other))
    return;
  ZK_Arrow* arrow = ArrowOf(other);
  if (!arrow)
    return;
  bouncer_hit::BounceWithDive(*arrow, ZK_ComboCounter::BounceSender::Mashroom,
                              ZK_GameSettings::Tuning<ZK_MashroomTuning>().CoinDrops, ShotDirection);
  // Comes after the bounce, so this hit used the direction as it stood and the floor counts from
  // the next one.
  RaiseToMinimum();
  SpawnHitEffect(arrow->GetTransform().Position());
  // The parent is punched, not the model, because Update overwrites the model's own scale through
  // _squash.
  if (_modelTransform && _modelTransform->GetTransform().Parent())
    looks::Punch(*_modelTransform->GetTransform().Parent());
  bouncer_hit::PlayOneOfThree("shroom_bounce_");
}
