#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace eng {

class GameObject;
class Transform;

// How a rotation tween turns: the short way to the end rotation, or through the Euler angles as
// written (so 0 to 720 degrees spins twice).
enum class RotateMode { Fast, Beyond360 };

// A tween: a value changing smoothly over time, started by one of the calls below and driven by
// the tween manager from the next frame on. Start values are taken when the first pass begins.
class Tween : public TweenSettings<Tween> {
public:
  Tween() = default;

  // Any value through a getter and a setter: faded alphas of canvas groups, images, texts and
  // sprites, sizes, colours. Tie it with SetTarget to the object that owns the value.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  static Tween To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end,
                  float duration);
  static Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                  float duration);
  // The alpha of a colour, leaving its red, green and blue as they stand at each step.
  static Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                    float duration);

  // Transforms; each of these is tied to the transform's object.
  static Tween Move(Transform& transform, const Vec3& position, float duration);
  static Tween MoveLocal(Transform& transform, const Vec3& position, float duration);
  static Tween Scale(Transform& transform, const Vec3& scale, float duration);
  static Tween Scale(Transform& transform, float scale, float duration);
  static Tween Rotate(Transform& transform, const Vec3& degrees, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween RotateLocal(Transform& transform, const Vec3& degrees, float duration,
                           RotateMode mode = RotateMode::Fast);

  // Shakes around where the transform stands when the shake begins, ending exactly there.
  // strength: the largest offset per axis (units, or degrees for rotation); vibrato: direction
  // changes per second; randomness: degrees each change may turn from a straight reversal (0-180).
  static Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  // The local scale jolted around its rest value; strength is the largest offset on each axis.
  static Tween ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

  // Stops every tween playing on its own that is tied to the object; returns how many.
  static int KillTarget(const GameObject& target, bool complete = false);
  // Forgets every tween without completing any.
  static void KillAll();
  // Tweens and sequences playing on their own.
  static int PlayingCount();

private:
  friend class Sequence;
  using TweenSettings::TweenSettings;
};

} // namespace eng
