/*
 * Runs small and big slimes, which share one class and differ by _isBigSlime in push, coins and
 * squash depth. Awake chooses a model, and its index then selects the matching splash and hit
 * effects. Slimes made before the arrow is released are hidden at zero scale and grow when the bow
 * reports its first shot. The small slimes' push is static and shrinks with slime hits, so one hit
 * weakens the small slimes that follow.
 */
#include "game/objects/bouncers/Slime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationCurve.h"
#include "game/base/Pause.h"
#include "game/core/GameSettings.h"
#include "game/core/TuningRecords.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/objects/bouncers/Looks.h"
#include "game/objects/bouncers/SlimeSpawner.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_Slime);
ZK_REGISTER_TUNING(ZK_SlimeTuning);

namespace {
// Hits wear SmallSlimeShotDirection down during a run, so this copy is what brings it back to full
// strength.
void CopySlimeTuning(const ZK_GameSettingsData& active) {
  const ZK_SlimeTuning& tuning = active.Tuning<ZK_SlimeTuning>();
  ZK_Slime::SmallSlimeShotDirection = tuning.SmallSlimeShotDirection;
  ZK_Slime::SmallSlimeMinShotDirection = tuning.SmallSlimeMinShotDirection;
  ZK_Slime::PercentagePowerReduction = tuning.PercentagePowerReduction;
  ZK_Slime::BigSlimeShotDirection = tuning.BigSlimeShotDirection;
  ZK_SlimeSpawner::BigSlimesProbabilityOfSpawn = tuning.BigSlimesProbabilityOfSpawn;
  // A new run starts counting extra slimes afresh; the chunk counter carries on.
  ZK_SlimeSpawner::QuantitySpawners = 0;
  ZK_SlimeSpawner::IgnoreBounceQuantity = 0;
}
} // namespace
ZK_REGISTER_TUNING_COPY(CopySlimeTuning);

void ZK_SlimeTuning::Reflect(eng::Fields& fields) {
  tuning::Fraction(fields, "PercentagePowerReduction", PercentagePowerReduction);
  tuning::Count(fields, "SmallSlimesMinPerChunk", SmallSlimesMinPerChunk);
  tuning::Count(fields, "SmallSlimesMaxPerChunk", SmallSlimesMaxPerChunk);
  tuning::Push(fields, "SmallSlimeShotDirection", SmallSlimeShotDirection);
  tuning::Push(fields, "SmallSlimeMinShotDirection", SmallSlimeMinShotDirection);
  tuning::Chance(fields, "BigSlimesProbabilityOfSpawn", BigSlimesProbabilityOfSpawn);
  tuning::Push(fields, "BigSlimeShotDirection", BigSlimeShotDirection);
  tuning::Count(fields, "CoinDropsQuantitySlime", CoinDropsSmall);
  tuning::Count(fields, "CoinDropsQuantityBigSlime", CoinDropsBig);
}

// PercentagePowerReduction is a fraction: 0.1 turns (1.0, 0.8) into (0.9, 0.72). If either axis
// falls below its minimum, the whole vector becomes the floor, so with a floor of (0.5, 0.75) the
// result is (0.5, 0.75), not a mix of the two.
void ZK_Slime::ReduceSmallSlimeDirection() {
  const eng::Vec2 reduced = SmallSlimeShotDirection.Get() * (1.f - PercentagePowerReduction);
  const eng::Vec2 floor = SmallSlimeMinShotDirection;
  SmallSlimeShotDirection = (reduced.x < floor.x || reduced.y < floor.y) ? floor : reduced;
}

void ZK_Slime::Reflect(eng::Fields& fields) {
  ZK_Bouncer::Reflect(fields);
  fields.Field("_models", _models);
  fields.Field("_isBigSlime", _isBigSlime);
  fields.Field("_explosionEffects", _explosionEffects);
  fields.Field("_hitEffects", _hitEffects);
  fields.Field("_look", _look);
}

void ZK_Slime::Awake() {
  _bow = ZK_Bow::Instance();
  // Heard while the slime is active; the connection ends with it.
  if (ZK_Bow* bow = _bow.Get())
    bow->OnFireEvent.Subscribe(this, [this](eng::GameObject* arrow) { OnBowFire(arrow); });
  // With no models ChooseModel returns -1; raising that to 0 keeps the index valid for the casts
  // to size_t and selects the first colour's effects.
  _colorNumber = std::max(0, looks::ChooseModel(_models));
  if (!_models.empty())
    _modelTransform = _models[static_cast<size_t>(_colorNumber)];
  const float draw = eng::Random::Value();
  // Splits the draw into near-equal thirds: 0.7 gives 120 degrees, 0.5 gives 90 and 0.2 gives 60.
  const float turn = draw >= 0.66f ? 120.f : draw >= 0.33f ? 90.f : 60.f;
  if (_modelTransform) {
    eng::Transform& model = _modelTransform->GetTransform();
    model.SetLocalEulerAngles({0.f, turn, 0.f});
    // The nearer r is to 1, the shallower the squash, so big slimes barely wobble while small ones
    // vary.
    const float r = _isBigSlime ? 0.95f : eng::Random::Range(0.75f, 0.95f);
    _squash = looks::Squash(model, r, ZK_GameSettings::Current().SpeedOutOfSpace);
  }
  // Slimes made before the first shot grow in with it, so the meadow wakes up as the arrow flies.
  // Without a bow nothing would grow them, so they stay as they are.
  if (_look && _bow && !_bow->CurrentArrowReleased) {
    eng::Transform& look = _look->GetTransform();
    // Saved before the scale is zeroed, since Grow needs it as its target. Only x is kept and
    // later written to all three axes, so _look is expected to be scaled uniformly.
    _scale = look.LocalScale().x;
    look.SetLocalScale(eng::Vec3(0.f));
  }
}

// Later shots are ignored; Grow starts from zero scale, so reacting to them would make grown
// slimes vanish and swell again.
void ZK_Slime::OnBowFire(eng::GameObject*) {
  if (_bow && _bow->IsFirstFire)
    StartRoutine(Grow());
}

// Time counts down, so k runs from 1 to 0 and the scale from 0 to _scale. Halfway, the curve gives
// 0.5 and the slime stands at half size.
eng::Routine ZK_Slime::Grow() {
  static const eng::AnimationCurve curve = eng::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  float remaining = GrowSeconds;
  while (remaining >= 0.f) {
    const float k = std::clamp(curve.Evaluate(remaining / GrowSeconds), 0.f, 1.f);
    if (_look)
      _look->GetTransform().SetLocalScale(eng::Vec3(_scale * (1.f - k)));
    remaining -= ZK_Pause::RunDelta();
    co_await eng::Wait::Frame();
  }
  // The loop usually ends by stepping past zero, so its last write falls just short; this one sets
  // the exact size.
  if (_look)
    _look->GetTransform().SetLocalScale(eng::Vec3(_scale));
}

// _explosionEffects runs parallel to _models by index. A missing or empty entry means no splash,
// and the slime itself is not touched here.
void ZK_Slime::BlowUp() {
  if (_colorNumber < 0 || static_cast<size_t>(_colorNumber) >= _explosionEffects.size())
    return;
  const eng::ResourcePath& splash = _explosionEffects[static_cast<size_t>(_colorNumber)];
  if (splash.Empty())
    return;
  if (eng::GameObject* effect = eng::Loader::Instantiate(splash.path)) {
    const eng::Vec3 at = GetTransform().Position();
    eng::Transform& place = effect->GetTransform();
    // Only x and z follow the slime; y is 0, so a slime at (120, 35, 8) leaves its splash at (120,
    // 0, 8).
    place.SetPosition({at.x, 0.f, at.z});
    place.SetRotation(eng::Quat{1.f, 0.f, 0.f, 0.f});
    // Multiplies the template's own scale instead of replacing it, so its proportions stay.
    place.SetLocalScale(place.LocalScale() * SplashScale);
  }
}

void ZK_Slime::Update() { _squash.Step(eng::Time::Delta()); }

void ZK_Slime::OnZoneEnter(eng::Collider& other) {
  ZK_Bouncer::OnZoneEnter(other);
  if (Gone())
    return;
  ZK_Arrow* arrow = ArrowOf(other);
  if (!arrow)
    return;
  const ZK_SlimeTuning& tuning = ZK_GameSettings::Tuning<ZK_SlimeTuning>();
  // Copied before ReduceSmallSlimeDirection runs, so this arrow gets the push as it stood when it
  // hit.
  const eng::Vec2 push = _isBigSlime ? BigSlimeShotDirection.Get() : SmallSlimeShotDirection.Get();
  bouncer_hit::BounceWithDive(*arrow, ZK_ComboCounter::BounceSender::Slime,
                              _isBigSlime ? tuning.CoinDropsBig : tuning.CoinDropsSmall, push);
  // Runs for big slimes too: hitting one weakens the small slimes' push, while
  // BigSlimeShotDirection stays as it is.
  ReduceSmallSlimeDirection();
  // Drops of the slime's own colour.
  if (static_cast<size_t>(_colorNumber) < _hitEffects.size())
    bouncer_hit::SpawnEffect(_hitEffects[static_cast<size_t>(_colorNumber)],
                             arrow->GetTransform().Position());
  else
    SpawnHitEffect(arrow->GetTransform().Position());
  if (_look)
    looks::Punch(_look->GetTransform());
  bouncer_hit::PlayOneOfThree("slime_bounce_");
}
