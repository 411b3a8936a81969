#pragma once

#include "engine/core/Math.h"

#include <algorithm>

namespace eng::ui {

// An axis-aligned rectangle: an element's area in its own canvas units (relative to its pivot), or
// an area of the screen in pixels. Edges with max below min make an empty rectangle.
struct Rect {
  float xMin = 0.f;
  float yMin = 0.f;
  float xMax = 0.f;
  float yMax = 0.f;

  static Rect FromMinSize(Vec2 min, Vec2 size) { return {min.x, min.y, min.x + size.x, min.y + size.y}; }
  // Everything: the clip of an element no scroll view encloses.
  static Rect Unbounded() { return {-1e9f, -1e9f, 1e9f, 1e9f}; }

  float Width() const { return xMax - xMin; }
  float Height() const { return yMax - yMin; }
  Vec2 Min() const { return {xMin, yMin}; }
  Vec2 Max() const { return {xMax, yMax}; }
  Vec2 Size() const { return {Width(), Height()}; }
  Vec2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  bool Empty() const { return !(xMax > xMin && yMax > yMin); }

  // Edges count as inside, so a tap on a button's border line still hits it.
  bool Contains(Vec2 point) const {
    return point.x >= xMin && point.x <= xMax && point.y >= yMin && point.y <= yMax;
  }
  bool Overlaps(const Rect& other) const {
    return other.xMax > xMin && other.xMin < xMax && other.yMax > yMin && other.yMin < yMax;
  }
  Rect Intersect(const Rect& other) const {
    return {std::max(xMin, other.xMin), std::max(yMin, other.yMin), std::min(xMax, other.xMax),
            std::min(yMax, other.yMax)};
  }
  Vec4 AsVec4() const { return {xMin, yMin, xMax, yMax}; }

  bool operator==(const Rect&) const = default;
};

} // namespace eng::ui
