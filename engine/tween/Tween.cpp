/*
 * Turns each call into a core, either a value tween working through a getter and a setter or a
 * shake, and moves it into TweenManager, which answers with the id that the returned handle wraps.
 * Transform calls go through AddTransform, which builds the getter and setter and then uses the
 * same AddValue as the general To calls.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <algorithm>
#include <memory>

namespace eng {

namespace {

// Without a target the tween starts out unbound, so TargetLost stays false until it is tied to an
// object. A negative duration becomes 0, which makes one instant pass.
template <typename T>
uint64_t AddValue(std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
                  float duration, GameObject* target = nullptr) {
  auto core = std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end);
  core->duration = std::max(0.f, duration);
  if (target) {
    core->target = target;
    // An empty target alone can't tell an object that is gone from one that was not given; this
    // flag makes the difference.
    core->bound = true;
  }
  return TweenManager::Add(std::move(core));
}

// Transform access for the transform tweens: through a handle, so a tween never touches an
// object that is gone.
template <typename T>
using Read = T (*)(const Transform&);
// Plain function pointers, so the lambdas passed for them can't capture anything. Callers spell
// out T because it can't be deduced from a lambda.
template <typename T>
using Write = void (*)(Transform&, const T&);

template <typename T>
uint64_t AddTransform(Transform& transform, Read<T> read, Write<T> write, const T& end, float duration) {
  // The closures hold this handle instead of the Transform reference, which would dangle once the
  // object is destroyed. With the owner gone, reading gives a default value and writing does
  // nothing.
  Ref<GameObject> owner = &transform.Owner();
  return AddValue<T>([owner, read]() { return owner ? read(owner->GetTransform()) : T{}; },
                     [owner, write](const T& value) {
                       if (owner)
                         write(owner->GetTransform(), value);
                     },
                     end, duration, &transform.Owner());
}

uint64_t AddRotation(Transform& transform, bool world, const Vec3& degrees, float duration, RotateMode mode) {
  // The end angles collapse into a single quaternion, which can't hold whole turns: 360 degrees
  // about an axis ends in the same orientation as 0.
  if (mode == RotateMode::Fast) {
    if (world)
      return AddTransform<Quat>(
          transform, [](const Transform& t) { return t.Rotation(); },
          [](Transform& t, const Quat& q) { t.SetRotation(q); }, QuatFromEuler(degrees), duration);
    return AddTransform<Quat>(
        transform, [](const Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const Quat& q) { t.SetLocalRotation(q); }, QuatFromEuler(degrees), duration);
  }
  // Here the three angles are tweened as a plain vector, so an end of 720 stays 720 instead of
  // being reduced to an orientation.
  if (world)
    return AddTransform<Vec3>(
        transform, [](const Transform& t) { return t.EulerAngles(); },
        [](Transform& t, const Vec3& e) { t.SetEulerAngles(e); }, degrees, duration);
  return AddTransform<Vec3>(
      transform, [](const Transform& t) { return t.LocalEulerAngles(); },
      [](Transform& t, const Vec3& e) { t.SetLocalEulerAngles(e); }, degrees, duration);
}

uint64_t AddShake(Transform& transform, ShakeKind kind, float duration, const Vec3& strength, int vibrato,
                  float randomness, bool fadeOut) {
  // No target is set here, unlike in AddValue, because the ShakeTween constructor ties itself to
  // the transform's object.
  auto core = std::make_unique<ShakeTween>(transform, kind, strength, vibrato, randomness, fadeOut);
  core->duration = std::max(0.f, duration);
  return TweenManager::Add(std::move(core));
}

} // namespace

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  // The wrapper fits a setter taking its float by value to the const reference that AddValue's
  // setters receive.
  return Tween(AddValue<float>(
      std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, end, duration));
}

Tween Tween::To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end,
                float duration) {
  return Tween(AddValue<Vec2>(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end,
                float duration) {
  return Tween(AddValue<Vec3>(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                float duration) {
  return Tween(AddValue<Color>(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                  float duration) {
  // Copies the getter, since the write closure below needs it too. This must stay ahead of the
  // move there, or it would copy an emptied function.
  auto read = [getter]() { return getter().a; };
  // Reads the colour afresh on each write, so changes that other code makes to red, green or blue
  // during the fade are kept. The getter is therefore called throughout the tween, and whatever it
  // refers to must live as long.
  auto write = [getter = std::move(getter), setter = std::move(setter)](const float& value) {
    Color color = getter();
    color.a = value;
    setter(color);
  };
  return Tween(AddValue<float>(read, write, alpha, duration));
}

Tween Tween::Move(Transform& transform, const Vec3& position, float duration) {
  return Tween(AddTransform<Vec3>(
      transform, [](const Transform& t) { return t.Position(); },
      [](Transform& t, const Vec3& p) { t.SetPosition(p); }, position, duration));
}

// The end is relative to the parent, so a parent moving meanwhile carries the object along.
Tween Tween::MoveLocal(Transform& transform, const Vec3& position, float duration) {
  return Tween(AddTransform<Vec3>(
      transform, [](const Transform& t) { return t.LocalPosition(); },
      [](Transform& t, const Vec3& p) { t.SetLocalPosition(p); }, position, duration));
}

Tween Tween::Scale(Transform& transform, const Vec3& scale, float duration) {
  return Tween(AddTransform<Vec3>(
      transform, [](const Transform& t) { return t.LocalScale(); },
      [](Transform& t, const Vec3& s) { t.SetLocalScale(s); }, scale, duration));
}

Tween Tween::Scale(Transform& transform, float scale, float duration) {
  return Scale(transform, Vec3{scale}, duration);
}

Tween Tween::Rotate(Transform& transform, const Vec3& degrees, float duration, RotateMode mode) {
  return Tween(AddRotation(transform, true, degrees, duration, mode));
}

Tween Tween::RotateLocal(Transform& transform, const Vec3& degrees, float duration, RotateMode mode) {
  return Tween(AddRotation(transform, false, degrees, duration, mode));
}

// Shakes the local position, so the strength's axes are those of the parent.
Tween Tween::ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato,
                           float randomness, bool fadeOut) {
  return Tween(AddShake(transform, ShakeKind::Position, duration, strength, vibrato, randomness, fadeOut));
}

Tween Tween::ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato,
                           float randomness, bool fadeOut) {
  return Tween(AddShake(transform, ShakeKind::Rotation, duration, strength, vibrato, randomness, fadeOut));
}

// Offsets are added to the scale, not multiplied: a strength of 0.2 on a rest scale of 1 stays
// between 0.8 and 1.2 on each axis.
Tween Tween::ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato,
                        float randomness, bool fadeOut) {
  return Tween(AddShake(transform, ShakeKind::Scale, duration, strength, vibrato, randomness, fadeOut));
}

int Tween::KillTarget(const GameObject& target, bool complete) {
  return TweenManager::KillTarget(target, complete);
}

void Tween::KillAll() { TweenManager::KillAll(); }

int Tween::PlayingCount() { return static_cast<int>(TweenManager::PlayingCount()); }

} // namespace eng
