/*
 * Blends colours between keys kept sorted by time. The constructor and Reflect() both sort,
 * because Evaluate() searches by halves and needs that order.
 */
#include "engine/render/Gradient.h"

#include "engine/core/Fields.h"

#include <algorithm>

namespace eng {

void GradientKey::Reflect(Fields& fields) {
  fields.Field("time", time);
  fields.Field("color", color);
}

Gradient::Gradient(std::vector<GradientKey> keys) : keys(std::move(keys)) { SortKeys(); }

Gradient Gradient::Between(const Color& start, const Color& end) {
  return Gradient({{0.f, start}, {1.f, end}});
}

void Gradient::SortKeys() {
  // Stable, so keys sharing a time keep their given order and make a hard step.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
  if (keys.empty())
    return Color{};
  if (time <= keys.front().time)
    return keys.front().color;
  if (time >= keys.back().time)
    return keys.back().color;
  // The early returns leave a time between the first and last keys, so both neighbours exist. With
  // keys at 0 and 0.5, time 0.125 gives u = 0.25.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const GradientKey& key) { return t < key.time; });
  const GradientKey& a = *(next - 1);
  const GradientKey& b = *next;
  const float span = b.time - a.time;
  const float u = span > 0.f ? (time - a.time) / span : 1.f;
  auto mix = [u](float x, float y) { return x + (y - x) * u; };
  return {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
          mix(a.color.a, b.color.a)};
}

void Gradient::Reflect(Fields& fields) {
  fields.Field("keys", keys);
  SortKeys();
}

} // namespace eng
