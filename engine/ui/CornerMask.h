#pragma once

#include <memory>

namespace eng {
class Image;
}

namespace eng::ui {

// The coverage of a rounded rectangle's corner, drawn once per radius in whole screen pixels: a
// white square whose alpha is how much of each pixel the quarter circle covers, so corners keep a
// smooth one-pixel edge at every size. The square is the top-left corner as seen on screen
// (texture v up); the other corners mirror it.
class CornerMask {
public:
  // Radii are limited to 512 pixels (bigger corners stretch that mask smoothly).
  static constexpr int MaxRadius = 512;
  // The mask for a radius in pixels (at least 1), made on first use and kept.
  static std::shared_ptr<eng::Image> Get(int radiusPixels);
  // The coverage of one texel of a mask, 0..1 (column and row from the top left).
  static float Coverage(int radiusPixels, int column, int row);
};

} // namespace eng::ui
