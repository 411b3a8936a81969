#include "game/camera/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraEffects.h"
// The arrow's inline accessors hand out its parts, so their types must be complete here.
#include "game/base/Pause.h"
#include "game/flight/Arrow.h"
#include "game/flight/ArrowCollider.h"
#include "game/flight/ArrowTarget.h"
#include "game/flight/ArrowTrails.h"
#include "game/flight/Bow.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(ZK_Camera);

namespace {

// Where the camera settles behind and below the arrow once it follows it.
const eng::Vec3 FollowOffset{-10.f, -1.6f, 0.f};
// The slight tilt a fixed view settles into, Euler degrees.
const eng::Vec3 ViewTilt{0.f, 0.f, -6.f};
// The pulse of a middle-power shot: degrees added to the field of view, and its length in seconds.
constexpr float ShotPulseOffset = 30.f;
constexpr float ShotPulseSeconds = 3.f;

// Linear interpolation of rotations, normalized, along the shorter way round.
eng::Quat Nlerp(const eng::Quat& from, eng::Quat to, float amount) {
  if (glm::dot(from, to) < 0.f)
    to = -to;
  return glm::normalize(from * (1.f - amount) + to * amount);
}

// The same angle as `angle`, written within half a turn of `to`: a roll read back as 345 degrees
// turns to -4 through 11 degrees, not through upside down.
float NearestAngle(float angle, float to) {
  float d = std::fmod(angle - to, 360.f);
  if (d > 180.f)
    d -= 360.f;
  else if (d < -180.f)
    d += 360.f;
  return to + d;
}

// Smooth changes keep their own clock of real seconds, which stands still while the run is paused.
void Tick(float& remaining) {
  if (!ZK_Pause::IsActive)
    remaining -= eng::Time::RealDelta();
}

} // namespace

eng::Transform* ZK_Camera::CameraOuter() const {
  return _cameraOuter ? &_cameraOuter->GetTransform() : nullptr;
}

eng::Camera* ZK_Camera::Camera() const { return _camera.Get(); }

ZK_CameraEffects* ZK_Camera::Effect() const { return _slimeDropEffect.Get(); }

eng::Vec3 ZK_Camera::OffsetPosition() const { return GetTransform().LocalPosition(); }

void ZK_Camera::SetOffsetPosition(const eng::Vec3& value) { GetTransform().SetLocalPosition(value); }

void ZK_Camera::Reflect(eng::Fields& fields) {
  fields.Field("_maxHeightLookTowardsEarth", _maxHeightLookTowardsEarth);
  fields.Field("_minHeightLookTowardsEarth", _minHeightLookTowardsEarth);
  fields.Field("_maxAngleLookTowardsEarth", _maxAngleLookTowardsEarth);
  fields.Field("_minAngleLookTowardsEarth", _minAngleLookTowardsEarth);
  fields.Field("_slimeDropEffect", _slimeDropEffect);
}

void ZK_Camera::Awake() {
  _easeInOut = eng::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  eng::Transform* parent = GetTransform().Parent();
  _cameraOuter = parent ? &parent->Owner() : nullptr;
  _camera = Owner().GetComponent<eng::Camera>();
}

void ZK_Camera::Start() {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (!bow)
    return;
  bow->OnFireEvent.Subscribe(this, [this](eng::GameObject* arrow) {
    if (arrow)
      Fallow(arrow->GetComponent<ZK_Arrow>());
  });
  bow->OnDiveEvent.Subscribe(this, [this](ZK_Arrow&, bool diving) { OnDive(diving); });
  bow->OnTargetAheadEvent.Subscribe(
      this, [this](ZK_Arrow&, ZK_ArrowTarget& monster, bool sendsOn) { OnTargetAhead(monster, sendsOn); });
  bow->OnMonsterHitEvent.Subscribe(this,
                                   [this](ZK_Arrow&, ZK_ArrowTarget& monster) { OnMonsterHit(monster); });
  bow->OnMonsterBounceEvent.Subscribe(
      this, [this](ZK_Arrow&, ZK_ArrowTarget&) { ChangeCameraOffsetSmoothly(eng::Vec3(0.f), 1.f); });
  bow->OnLandedEvent.Subscribe(this, [this](ZK_Arrow& arrow) { OnLanded(arrow); });
  bow->OnCloudRelaunchEvent.Subscribe(this, [this](bool starting) { OnCloudRelaunch(starting); });
}

void ZK_Camera::OnDive(bool diving) {
  ChangeCameraOffsetSmoothly(diving ? eng::Vec3{20.f, 0.f, 0.f} : eng::Vec3(0.f), 1.f);
}

void ZK_Camera::OnTargetAhead(ZK_ArrowTarget& monster, bool sendsOn) {
  if (sendsOn) {
    // The monster sends the arrow on: pull back to watch.
    ChangeCameraOffsetSmoothly({600.f, 0.f, 0.f}, 0.7f);
    return;
  }
  StopFallow();
  SetViewSmoothly(monster.CameraPosAfterShot(), 2.f);
}

void ZK_Camera::OnMonsterHit(ZK_ArrowTarget& monster) {
  if (SetViewSmoothlyActivated)
    return;
  StopFallow();
  SetViewSmoothly(monster.CameraPosAfterShot(), 1.f);
}

void ZK_Camera::OnLanded(const ZK_Arrow& arrow) {
  // The arrow shakes in the ground next; the view must not shake with it.
  if (eng::Camera* main = eng::Camera::Main())
    if (eng::Transform* outer = main->GetTransform().Parent())
      outer->SetParent(nullptr);
  const eng::Quat turn = eng::QuatFromEuler(LandingTurn);
  ChangeCameraOffsetSmoothly(ReferenceOffsetPosition - LandingOffset(arrow.GetTransform().Position(), turn),
                             LandingSeconds);
  RotateCameraSmoothly(turn, LandingSeconds);
}

eng::Vec3 ZK_Camera::LandingOffset(const eng::Vec3& arrow, const eng::Quat& outerRotation) const {
  const eng::Transform* outer = CameraOuter();
  const eng::Vec3 outerPosition = outer ? outer->Position() : eng::Vec3(0.f);
  const eng::Vec3 target = glm::inverse(outerRotation) * (arrow - outerPosition);
  // The camera keeps its own tilt inside the outer; it backs away along the line that shows the
  // arrow LandingArrowHeight of the way from the middle to the top of the screen.
  const float halfHeight = std::tan(glm::radians(RestFieldOfView) * 0.5f);
  const eng::Vec3 sight = glm::normalize(eng::Vec3{0.f, LandingArrowHeight * halfHeight, 1.f});
  return target - LandingDistance * (GetTransform().LocalRotation() * sight);
}

void ZK_Camera::OnCloudRelaunch(bool starting) {
  if (starting) {
    Arrow.Reset();
    _referenceBeforeRelaunch = ReferenceOffsetPosition;
    return;
  }
  ReferenceOffsetPosition = _referenceBeforeRelaunch;
  SetOffsetPosition(_referenceBeforeRelaunch);
}

float ZK_Camera::Ease(float fraction) const { return std::clamp(_easeInOut.Evaluate(fraction), 0.f, 1.f); }

float ZK_Camera::Ease(float remaining, float seconds) const {
  return seconds > 0.f ? Ease(remaining / seconds) : 0.f;
}

bool ZK_Camera::EarthRoll(float& roll) const {
  if (!Arrow)
    return false;
  const float height = Arrow->GetTransform().Position().y;
  const float span = _maxHeightLookTowardsEarth - _minHeightLookTowardsEarth;
  // Equal heights make a step at the one height instead of a division by zero.
  const float fraction = span != 0.f ? (height - _minHeightLookTowardsEarth) / span
                                     : (height >= _maxHeightLookTowardsEarth ? 1.f : 0.f);
  const float a = Ease(fraction);
  roll = _minAngleLookTowardsEarth + a * (_maxAngleLookTowardsEarth - _minAngleLookTowardsEarth);
  return true;
}

void ZK_Camera::SetOuterRoll(float roll) {
  eng::Transform* outer = CameraOuter();
  if (!outer)
    return;
  const eng::Vec3 euler = outer->EulerAngles();
  outer->SetEulerAngles({euler.x, euler.y, roll});
}

void ZK_Camera::Fallow(ZK_Arrow* arrow) {
  eng::Transform* outer = CameraOuter();
  if (!Arrow && arrow && outer) {
    Arrow = arrow;
    const eng::Vec3 cameraWorld = GetTransform().Position();
    const eng::Quat outerRotation = outer->Rotation();
    outer->SetParent(&arrow->GetTransform(), true);
    outer->SetLocalPosition(eng::Vec3{0.f});
    outer->SetRotation(outerRotation);
    GetTransform().SetPosition(cameraWorld);
    SetOffsetPosition(OffsetPosition() + FollowOffset);
    ReferenceOffsetPosition = OffsetPosition();

    StopAllRoutines();
    _lookRoutine = _offsetRoutine = _shotEffectRoutine = {};
    const ZK_Bow* bow = ZK_Bow::Instance();
    const bool high = bow && bow->PowerIsHigh();
    const bool middle = bow && bow->PowerIsMiddle();
    // A strong shot climbs out of sight of the ground: there is nothing below worth turning to.
    if (!high)
      StartLookTowardsEarth();
    if (middle)
      ShowShotEffect(ShotPulseOffset, ShotPulseSeconds);
  }
  SetOffsetPosition(ReferenceOffsetPosition);
}

void ZK_Camera::StopFallow() {
  if (eng::Transform* outer = CameraOuter())
    outer->SetParent(nullptr, true);
}

void ZK_Camera::StartLookTowardsEarth() {
  StopRoutine(_lookRoutine);
  _lookRoutine = StartRoutine(LookTowardsEarth());
}

eng::Routine ZK_Camera::LookTowardsEarth() {
  while (true) {
    float roll = 0.f;
    if (EarthRoll(roll))
      SetOuterRoll(roll);
    co_await eng::Wait::Frame();
  }
}

void ZK_Camera::RotateToLookTowardsEarth(float seconds) {
  StopRoutine(_lookRoutine);
  _lookRoutine = StartRoutine(RotateToEarth(seconds));
}

eng::Routine ZK_Camera::RotateToEarth(float seconds) {
  eng::Transform* outer = CameraOuter();
  const float from = outer ? outer->EulerAngles().z : 0.f;
  float remaining = seconds;
  while (remaining > 0.f) {
    float roll = 0.f;
    if (EarthRoll(roll))
      SetOuterRoll(roll + Ease(remaining, seconds) * (NearestAngle(from, roll) - roll));
    Tick(remaining);
    co_await eng::Wait::Frame();
  }
  float roll = 0.f;
  if (EarthRoll(roll))
    SetOuterRoll(roll);
  // The look takes over this routine's slot; forget it first so starting the look does not stop it.
  _lookRoutine = {};
  StartLookTowardsEarth();
}

void ZK_Camera::ChangeCameraOffsetSmoothly(const eng::Vec3& distance, float seconds) {
  StopRoutine(_offsetRoutine);
  _offsetRoutine = {};
  const eng::Vec3 to = ReferenceOffsetPosition - distance;
  // A jump must land now: the end of this frame may already have passed.
  if (seconds <= 0.f) {
    SetOffsetPosition(to);
    return;
  }
  _offsetRoutine = StartRoutine(ChangeOffset(OffsetPosition(), to, seconds));
}

eng::Routine ZK_Camera::ChangeOffset(eng::Vec3 from, eng::Vec3 to, float seconds) {
  float remaining = seconds;
  while (true) {
    // After everything else moved this frame, so the offset is the last word before drawing.
    co_await eng::Wait::EndOfFrame();
    if (remaining <= 0.f) {
      SetOffsetPosition(to);
      co_return;
    }
    SetOffsetPosition(to + Ease(remaining, seconds) * (from - to));
    Tick(remaining);
  }
}

void ZK_Camera::RotateCameraSmoothly(const eng::Quat& rotation, float seconds) {
  StopRoutine(_lookRoutine);
  _lookRoutine = {};
  StartRoutine(RotateOuter(rotation, seconds));
}

eng::Routine ZK_Camera::RotateOuter(eng::Quat to, float seconds) {
  if (!CameraOuter())
    co_return;
  const eng::Quat from = CameraOuter()->Rotation();
  float remaining = seconds;
  while (eng::Transform* outer = CameraOuter()) {
    if (remaining <= 0.f) {
      outer->SetRotation(to);
      co_return;
    }
    outer->SetRotation(Nlerp(to, from, Ease(remaining, seconds)));
    Tick(remaining);
    co_await eng::Wait::Frame();
  }
}

void ZK_Camera::SetViewSmoothly(const eng::Vec3& position, float seconds) {
  SetViewSmoothlyActivated = true;
  StopAllRoutines();
  _lookRoutine = _offsetRoutine = _shotEffectRoutine = {};
  StartRoutine(FlyToView(position, seconds));
}

eng::Routine ZK_Camera::FlyToView(eng::Vec3 position, float seconds) {
  const eng::Transform* start = CameraOuter();
  const eng::Vec3 fromOffset = OffsetPosition();
  const eng::Vec3 fromPosition = start ? start->Position() : position;
  const eng::Quat fromRotation = start ? start->Rotation() : eng::Quat{1.f, 0.f, 0.f, 0.f};
  const eng::Quat tilt = eng::QuatFromEuler(ViewTilt);
  float remaining = seconds;
  while (remaining > 0.f) {
    const float a = _easeInOut.Evaluate(remaining / seconds);
    const float c = std::clamp(a, 0.f, 1.f);
    SetOffsetPosition(ReferenceOffsetPosition + c * (fromOffset - ReferenceOffsetPosition));
    if (eng::Transform* outer = CameraOuter()) {
      outer->SetPosition(position + c * (fromPosition - position));
      outer->SetRotation(Nlerp(tilt, fromRotation, a));
    }
    Tick(remaining);
    co_await eng::Wait::Frame();
  }
  if (eng::Transform* outer = CameraOuter())
    outer->SetPosition(position);
  SetOffsetPosition(ReferenceOffsetPosition);
}

void ZK_Camera::ShowShotEffect(float offset, float seconds) {
  StopRoutine(_shotEffectRoutine);
  _shotEffectRoutine = StartRoutine(ShotEffect(offset, seconds));
}

eng::Routine ZK_Camera::ShotEffect(float offset, float seconds) {
  if (!_camera)
    co_return;
  const float rest = _camera->FieldOfView();
  const float peak = rest + offset;
  // A quick widening, then a long settle into the close run view.
  const float rise = seconds / 6.f;
  for (float remaining = rise; remaining >= 0.f && _camera;) {
    _camera->SetFieldOfView(peak + Ease(remaining, rise) * (rest - peak));
    Tick(remaining);
    co_await eng::Wait::Frame();
  }
  const float fall = seconds - rise;
  for (float remaining = fall; remaining >= 0.f && _camera;) {
    _camera->SetFieldOfView(RestFieldOfView + Ease(remaining, fall) * (peak - RestFieldOfView));
    Tick(remaining);
    co_await eng::Wait::Frame();
  }
  if (_camera)
    _camera->SetFieldOfView(RestFieldOfView);
}
