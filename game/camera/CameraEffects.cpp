/*
 * Gives the run camera its feedback: particle effects over the view, and a brief displacement when
 * the bow releases an arrow or one lands. Kick and Shake only start timers. LateUpdate runs them
 * down, turns what is left into an offset, notes the camera's undisplaced place and moves it, then
 * starts a routine that puts it back at the frame's end. TakeOff is shared by that routine,
 * OnDisable and the next LateUpdate, and _isApplied keeps it from undoing the same offset twice.
 */
#include "game/camera/CameraEffects.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/base/Pause.h"
#include "game/camera/Camera.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"

#include <cmath>
#include <numbers>

ENG_REGISTER_COMPONENT(ZK_CameraEffects);

namespace {

// The rattle's two frequencies, hertz: unrelated, so the view wobbles instead of tracing a line.
constexpr float ShakeHertzY = 21.f;
constexpr float ShakeHertzZ = 16.f;

} // namespace

void ZK_CameraEffects::Reflect(eng::Fields& fields) {
  fields.Field("_slimeDropEffect", _slimeDropEffect);
  fields.Field("_goldCoinShower", _goldCoinShower);
  fields.Field("_kick", _kick);
  fields.Field("_shake", _shake);
}

void ZK_CameraEffects::Start() {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (!bow)
    return;
  bow->OnReleaseEvent.Subscribe(this, [this](ZK_Arrow&) { Kick(); });
  bow->OnLandedEvent.Subscribe(this, [this](ZK_Arrow&) { Shake(); });
}

void ZK_CameraEffects::ShowSlimeDropEffect() {
  if (_slimeDropEffect)
    _slimeDropEffect->Play();
}

void ZK_CameraEffects::ShowGoldCoinShower() {
  if (_goldCoinShower)
    _goldCoinShower->Play();
}

void ZK_CameraEffects::Kick() { _kickLeft = KickSeconds; }

void ZK_CameraEffects::Shake() { _shakeLeft = ShakeSeconds; }

eng::Vec3 ZK_CameraEffects::Displacement() const {
  eng::Vec3 d{0.f};
  if (_kickLeft > 0.f) {
    // Out fast (furthest a third of the way in), back slowly, and still at the end.
    const float t = 1.f - _kickLeft / KickSeconds;
    // The factor 6.75 scales the curve's peak to 1: at t = 1/3 it is 6.75 * 1/3 * 4/9 = 1, so the
    // furthest reach is exactly _kick.
    d += _kick * (6.75f * t * (1.f - t) * (1.f - t));
  }
  if (_shakeLeft > 0.f) {
    const float elapsed = ShakeSeconds - _shakeLeft;
    const float fade = _shakeLeft / ShakeSeconds;
    const float turn = 2.f * std::numbers::pi_v<float> * elapsed;
    // Squaring the fade calms the rattle early: with half the time left, the swings reach a
    // quarter of _shake.
    d += fade * fade *
         eng::Vec3{_shake.x * std::sin(turn * ShakeHertzY), _shake.y * std::sin(turn * ShakeHertzY),
                   _shake.z * std::sin(turn * ShakeHertzZ)};
  }
  return d;
}

void ZK_CameraEffects::LateUpdate() {
  // Must come first: an offset still applied would otherwise be saved in _placed as the camera's
  // own place.
  TakeOff();
  // The clock of the displacement is the real one, standing still while the game is paused.
  if (!ZK_Pause::IsActive) {
    const float dt = eng::Time::RealDelta();
    _kickLeft = _kickLeft > dt ? _kickLeft - dt : 0.f;
    _shakeLeft = _shakeLeft > dt ? _shakeLeft - dt : 0.f;
  }
  const eng::Vec3 d = Displacement();
  ZK_Camera* rig = ZK_Camera::Instance();
  if (d == eng::Vec3(0.f) || !rig)
    return;
  _moved = &rig->Owner();
  eng::Transform& camera = rig->GetTransform();
  _placed = camera.LocalPosition();
  camera.SetLocalPosition(_placed + d);
  // Read back from the transform, because TakeOff compares positions for exact equality.
  _drawnAt = camera.LocalPosition();
  _isApplied = true;
  StartRoutine(TakeOffAtFrameEnd());
}

void ZK_CameraEffects::OnDisable() { TakeOff(); }

void ZK_CameraEffects::TakeOff() {
  if (!_isApplied)
    return;
  _isApplied = false;
  if (!_moved)
    return;
  eng::Transform& camera = _moved->GetTransform();
  if (camera.LocalPosition() == _drawnAt)
    camera.SetLocalPosition(_placed);
}

eng::Routine ZK_CameraEffects::TakeOffAtFrameEnd() {
  co_await eng::Wait::EndOfFrame();
  TakeOff();
}
