#pragma once

#include <vector>

namespace eng {

class Fields;

// One point of a curve: a value at a time, with the slopes the curve leaves and enters it by.
struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;  // slope arriving from the previous key (value per second)
  float outTangent = 0.f; // slope leaving towards the next key

  void Reflect(Fields& fields);
};

// A shape of change over time authored as keyframes: how a coin pops, how a planet grows, how a
// particle shrinks. Between keys it is a cubic Hermite spline (or straight lines); before the first
// key and after the last it holds the end values, so callers may pass any time.
class AnimationCurve {
public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys, bool linear = false);

  // The usual shapes. EaseInOut has flat ends (3u² − 2u³ between the two keys); Linear is a
  // straight line; Constant is the same value at every time.
  static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
  static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
  static AnimationCurve Constant(float value);

  // The value at a time; 0 for a curve without keys.
  float Evaluate(float time) const;

  // Keys, kept sorted by time.
  const std::vector<Keyframe>& Keys() const { return keys; }
  void AddKey(const Keyframe& key);
  bool Empty() const { return keys.empty(); }
  // Straight lines between keys instead of the spline.
  bool IsLinear() const { return linear; }

  // Data: {"keys": [{"time", "value", "inTangent", "outTangent"}], "linear": false}.
  void Reflect(Fields& fields);

private:
  void SortKeys();

  std::vector<Keyframe> keys;
  bool linear = false;
};

} // namespace eng
