/*
 * Computes a value over time from keyframes. Evaluate finds its segment by binary search, which
 * needs keys in time order, so the constructor, AddKey and Reflect each end by sorting. The shape
 * builders choose only keys and slopes and leave the linear flag false, so even Linear gets its
 * straight line from the spline.
 */
#include "engine/render/AnimationCurve.h"

#include "engine/core/Fields.h"

#include <algorithm>

namespace eng {

void Keyframe::Reflect(Fields& fields) {
  fields.Field("time", time);
  fields.Field("value", value);
  fields.Field("inTangent", inTangent);
  fields.Field("outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, bool linear)
    : keys(std::move(keys)), linear(linear) {
  SortKeys();
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  return AnimationCurve({{startTime, startValue, 0.f, 0.f}, {endTime, endValue, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float span = endTime - startTime;
  // With both slopes equal to the line's own, the spline reduces to that line: 0 to 10 over 2
  // seconds gives slope 5. Equal times give slope 0 instead of a division by zero.
  const float slope = span != 0.f ? (endValue - startValue) / span : 0.f;
  return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0.f, value, 0.f, 0.f}}); }

void AnimationCurve::AddKey(const Keyframe& key) {
  keys.push_back(key);
  SortKeys();
}

void AnimationCurve::SortKeys() {
  // Stable, so keys sharing a time stay in the order given.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty())
    return 0.f;
  if (time <= keys.front().time)
    return keys.front().value;
  if (time >= keys.back().time)
    return keys.back().value;
  // The first key later than the time; the one before it starts the segment.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.f)
    return b.value;
  const float u = (time - a.time) / span;
  if (linear)
    return a.value + (b.value - a.value) * u;
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Hermite weights: h00 and h01 blend the values and sum to 1, h10 and h11 blend the slopes. At u
  // = 0.5 the first two are 0.5 each, the others 0.125 and -0.125.
  const float h00 = 2.f * u3 - 3.f * u2 + 1.f;
  const float h10 = u3 - 2.f * u2 + u;
  const float h01 = -2.f * u3 + 3.f * u2;
  const float h11 = u3 - u2;
  // Tangents are slopes per second, so they scale with the segment's length.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::Reflect(Fields& fields) {
  fields.Field("keys", keys);
  fields.Field("linear", linear);
  SortKeys();
}

} // namespace eng
