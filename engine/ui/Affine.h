#pragma once

#include "engine/core/Math.h"

#include <cmath>

namespace eng::ui {

// Where an element's own canvas units land on the screen: the images of its x and y unit vectors
// and of its origin, so scale, turn and offset of every parent compose into one placement.
struct Affine {
  Vec2 x{1.f, 0.f};
  Vec2 y{0.f, 1.f};
  Vec2 origin{0.f, 0.f};

  static Affine Translation(Vec2 offset) { return {{1.f, 0.f}, {0.f, 1.f}, offset}; }
  static Affine Scale(Vec2 scale) { return {{scale.x, 0.f}, {0.f, scale.y}, {0.f, 0.f}}; }
  // A counter-clockwise turn (y is up) by an angle in radians.
  static Affine Rotation(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {{c, s}, {-s, c}, {0.f, 0.f}};
  }

  Vec2 Apply(Vec2 point) const { return origin + x * point.x + y * point.y; }
  Vec2 ApplyVector(Vec2 vector) const { return x * vector.x + y * vector.y; }

  // This placement after another: (a * b) maps b's space through b, then through a.
  Affine operator*(const Affine& inner) const {
    return {ApplyVector(inner.x), ApplyVector(inner.y), Apply(inner.origin)};
  }

  // The placement back from the screen; a collapsed placement (a zero scale) maps everything to
  // a point far away, so nothing is hit through it.
  Affine Inverse() const {
    const float det = x.x * y.y - y.x * x.y;
    if (std::abs(det) < 1e-12f)
      return {{0.f, 0.f}, {0.f, 0.f}, {1e9f, 1e9f}};
    const float inv = 1.f / det;
    const Vec2 ix{y.y * inv, -x.y * inv};
    const Vec2 iy{-y.x * inv, x.x * inv};
    const Vec2 io = -(ix * origin.x + iy * origin.y);
    return {ix, iy, io};
  }

  // No turn and no skew: an element's rectangle stays a screen rectangle.
  bool AxisAligned() const { return x.y == 0.f && y.x == 0.f; }
};

} // namespace eng::ui
