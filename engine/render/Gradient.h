#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace eng {

class Fields;

// One colour of a gradient at a point of its 0..1 span.
struct GradientKey {
  float time = 0.f; // 0 is the start of the span, 1 its end
  Color color;

  void Reflect(Fields& fields);
};

// Colour (alpha included) changing over a span of 0..1: a particle's colour over its life, a
// trail's colour from head to tail. Between keys the colour is blended in straight lines.
class Gradient {
public:
  Gradient() = default;
  explicit Gradient(std::vector<GradientKey> keys);
  // From one colour to another over the span.
  static Gradient Between(const Color& start, const Color& end);

  // The colour at a point of the span; white for a gradient without keys.
  Color Evaluate(float time) const;
  const std::vector<GradientKey>& Keys() const { return keys; }
  bool Empty() const { return keys.empty(); }

  // Data: {"keys": [{"time": 0, "color": "#RRGGBBAA"}]}.
  void Reflect(Fields& fields);

private:
  void SortKeys();

  std::vector<GradientKey> keys;
};

} // namespace eng
