/*
 * Turns two eye highlights toward a world point or a followed object and hides them again when the
 * look runs out. Each LookAt stores its target, shows the eyes and restarts one shared stop timer,
 * while Update re-aims them so a moving object stays tracked. A followed object takes precedence
 * over the stored point.
 */
#include "game/objects/monsters/CharacterLookAt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include <cmath>

ENG_REGISTER_COMPONENT(CharacterLookAtBase);
ENG_REGISTER_COMPONENT(CharacterLookAt);

namespace {

// Below this length a target counts as not set.
constexpr float NoTarget = 1e-4f;

} // namespace

void CharacterLookAt::Reflect(eng::Fields& fields) {
  fields.Field("_eye1", _eye1);
  fields.Field("_eye2", _eye2);
  fields.Field("_lookAt", _lookAt);
  fields.Field("_lookAtPlace", _lookAtPlace);
}

void CharacterLookAt::Awake() {
  for (eng::GameObject* eye : {_eye1.Get(), _eye2.Get()})
    if (eye)
      eye->SetActive(false);
}

eng::Vec3 CharacterLookAt::Target() const {
  return _lookAt ? _lookAt->GetTransform().Position() : _lookAtPlace;
}

void CharacterLookAt::Update() {
  const eng::Vec3 target = Target();
  // The world origin doubles as the unset value, so a look at exactly that point turns nothing.
  if (glm::length(target) < NoTarget)
    return;
  for (eng::GameObject* eye : {_eye1.Get(), _eye2.Get()}) {
    if (!eye)
      continue;
    eng::Transform& t = eye->GetTransform();
    const eng::Vec3 at = t.Position();
    // The quarter turn fits a highlight that points up when unrotated: a target straight above
    // gives 90 - 90 = 0 degrees, one to the right gives -90.
    const float degrees = glm::degrees(std::atan2(target.y - at.y, target.x - at.x)) - 90.f;
    const eng::Vec3 euler = t.EulerAngles();
    t.SetEulerAngles({euler.x, euler.y, degrees});
  }
}

void CharacterLookAt::ShowEye(eng::GameObject* eye, bool scaleUp) {
  if (!eye)
    return;
  eye->SetActive(true);
  eng::Tween::KillTarget(*eye);
  if (scaleUp) {
    eye->GetTransform().SetLocalScale(eng::Vec3(1.f));
    eng::Tween::Scale(eye->GetTransform(), PopScale, PopSeconds);
  }
}

void CharacterLookAt::ScheduleStop(float seconds) {
  // Dropping the earlier timer keeps it from hiding the eyes partway through the new look.
  if (_stop)
    StopRoutine(_stop);
  _stop = StartRoutine(StopAfter(seconds));
}

eng::Routine CharacterLookAt::StopAfter(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  // Cleared first because this routine is ending; a later ScheduleStop must not try to stop it.
  _stop = {};
  Stop();
}

void CharacterLookAt::LookAt(const eng::Vec3& point, float seconds, bool scaleUp) {
  _lookAtPlace = point;
  ShowEye(_eye1.Get(), scaleUp);
  ShowEye(_eye2.Get(), scaleUp);
  ScheduleStop(seconds);
}

void CharacterLookAt::LookAt(eng::Transform* node, float seconds) {
  _lookAt = node ? eng::Ref<eng::GameObject>(&node->Owner()) : eng::Ref<eng::GameObject>();
  ShowEye(_eye1.Get(), true);
  ShowEye(_eye2.Get(), true);
  ScheduleStop(seconds);
}

void CharacterLookAt::Stop() {
  _lookAt.Reset();
  for (eng::GameObject* eye : {_eye1.Get(), _eye2.Get()})
    if (eye)
      eye->SetActive(false);
}

void CharacterLookAt::StopLook() {
  _lookAtPlace = eng::Vec3(0.f);
  _lookAt.Reset();
  Owner().SetActive(false);
}
