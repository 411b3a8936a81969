#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <utility>

namespace eng {

// The point a fraction t of the way from a to b; t may leave [0, 1] for overshooting curves.
inline float TweenMix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenMix(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 TweenMix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Color TweenMix(const Color& a, const Color& b, float t) {
  return {TweenMix(a.r, b.r, t), TweenMix(a.g, b.g, t), TweenMix(a.b, b.b, t), TweenMix(a.a, b.a, t)};
}
// Rotations turn the short way round.
inline Quat TweenMix(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

// A change of one value from wherever it stands when the tween begins to an end value, read and
// written through a getter and a setter so any property of any component can be tweened.
template <typename T>
class ValueTween : public TweenCore {
public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Getter getter, Setter setter, T end)
      : getter(std::move(getter)), setter(std::move(setter)), end(end) {}

protected:
  void Begin() override { start = getter(); }
  void Render(double position, double, bool) override {
    if (!TargetLost())
      setter(TweenMix(start, end, EasedFraction(position)));
  }

private:
  Getter getter;
  Setter setter;
  T start{}; // taken when the first pass begins, after the delay
  T end;
};

} // namespace eng
