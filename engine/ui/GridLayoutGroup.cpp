/*
 * Lays children out as a grid of equal cells. GridSize turns the constraint and the number of
 * children into columns and rows. ContentSize measures that grid with its padding and Arrange
 * places the children in it, so the two agree on the shape only when given the same rectangle and
 * children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Reflect(Fields& fields) {
  LayoutGroup::Reflect(fields);
  fields.Field("cellSize", cellSize);
  fields.Field("spacing", spacing);
  fields.Field("constraint", constraint);
  fields.Field("constraintCount", constraintCount);
}

void GridLayoutGroup::GridSize(const Rect& own, int children, int& columns, int& rows) const {
  // Counts below one are raised to one, which keeps the divisions below off zero.
  const int count = std::max(1, constraintCount);
  const int items = std::max(1, children);
  switch (constraint) {
  case Constraint::FixedColumnCount:
    columns = count;
    break;
  case Constraint::FixedRowCount:
    columns = (items + count - 1) / count;
    break;
  default: {
    const float inner = Inner(own).Width();
    const float step = cellSize.x + spacing.x;
    // Columns need one spacing fewer than their number, so a spacing is added to the width first:
    // 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps
    // float rounding from losing a column that fits exactly.
    columns = step > 0.f ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : items;
    columns = std::max(1, columns);
    break;
  }
  }
  // A short last group of children does not need the full width to be aligned.
  columns = std::clamp(columns, 1, items);
  rows = (items + columns - 1) / columns;
}

Vec2 GridLayoutGroup::ContentSize(const Rect& own, const std::vector<RectTransform*>& children) const {
  int columns = 1, rows = 0;
  GridSize(own, static_cast<int>(children.size()), columns, rows);
  // GridSize counts at least one item, so the row of an empty group is taken back here.
  if (children.empty())
    rows = 0;
  const Padding& pad = GetPadding();
  const float width = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
  const float height = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return {width + pad.left + pad.right, height + pad.top + pad.bottom};
}

void GridLayoutGroup::Arrange(const Rect& own, const std::vector<RectTransform*>& children) const {
  if (children.empty())
    return;
  int columns = 1, rows = 1;
  GridSize(own, static_cast<int>(children.size()), columns, rows);
  const Rect inner = Inner(own);
  const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x,
                   rows * cellSize.y + (rows - 1) * spacing.y};
  const Padding& pad = GetPadding();
  const Vec2 start =
      Vec2(pad.left, pad.top) +
      (inner.Size() - block) * Vec2(HorizontalFraction(ChildAlignment()), VerticalFraction(ChildAlignment()));
  for (size_t i = 0; i < children.size(); ++i) {
    // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    Place(*children[i], own, start + Vec2(column, row) * (cellSize + spacing), cellSize);
  }
}

} // namespace eng::ui
