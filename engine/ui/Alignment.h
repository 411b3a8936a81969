#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace eng::ui {

// Where content sits inside a rectangle: a text's lines, a layout group's children. Written in
// documents as a member's name or a number, row by row from the top left (0) to the bottom right (8).
enum class Alignment : int8_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// How far across the free width the content sits: 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(Alignment alignment) {
  const int column = static_cast<int>(alignment) % 3;
  return column < 0 ? 0.f : static_cast<float>(column) * 0.5f;
}
// How far down the free height the content sits: 0 top, 0.5 middle, 1 bottom.
inline float VerticalFraction(Alignment alignment) {
  const int row = static_cast<int>(alignment) / 3;
  return row < 0 ? 0.f : static_cast<float>(row > 2 ? 2 : row) * 0.5f;
}

} // namespace eng::ui

ENG_ENUM_NAMES(eng::ui::Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
               LowerLeft, LowerCenter, LowerRight);
