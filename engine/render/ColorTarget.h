#pragma once

#include "engine/core/Math.h"

namespace eng {

// Anything whose colour an animation can drive: renderers here, and interface images or texts
// that choose to take part. The animator finds it on the animated object.
class ColorTarget {
public:
  virtual ~ColorTarget() = default;
  virtual Color TargetColor() const = 0;
  virtual void SetTargetColor(const Color& color) = 0;
};

} // namespace eng
