#pragma once

#include "engine/core/EnumNames.h"
#include "engine/ui/LayoutGroup.h"

#include <cstdint>

namespace eng::ui {

// Children in rows of equal cells, filled left to right and top to bottom: a shop's item grid, a
// level select.
//
// Document fields (after LayoutGroup's):
//   "cellSize"        [w, h] canvas units, default [100, 100]: every child's size.
//   "spacing"         [x, y] canvas units between cells, default [0, 0].
//   "constraint"      0 as many columns as fit the width, 1 a fixed column count, 2 a fixed row
//                     count.
//   "constraintCount" the column or row count for constraints 1 and 2, default 2.
// fitContent sets the height (the width for a fixed row count).
class GridLayoutGroup : public LayoutGroup {
  ENG_TYPE(GridLayoutGroup)
public:
  enum class Constraint : int8_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  void Reflect(Fields& fields) override;

  Vec2 CellSize() const { return cellSize; }
  void SetCellSize(Vec2 value) { cellSize = value; }
  Vec2 Spacing() const { return spacing; }
  void SetSpacing(Vec2 value) { spacing = value; }
  Constraint GetConstraint() const { return constraint; }
  void SetConstraint(Constraint value, int count) {
    constraint = value;
    constraintCount = count;
  }

  // Columns and rows used for a number of children in a group of the given size.
  void GridSize(const Rect& own, int children, int& columns, int& rows) const;

  Vec2 ContentSize(const Rect& own, const std::vector<RectTransform*>& children) const override;
  bool FitsWidth() const override { return constraint == Constraint::FixedRowCount; }
  bool FitsHeight() const override { return constraint != Constraint::FixedRowCount; }
  void Arrange(const Rect& own, const std::vector<RectTransform*>& children) const override;

private:
  Vec2 cellSize{100.f, 100.f};
  Vec2 spacing{0.f, 0.f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
};

} // namespace eng::ui

ENG_ENUM_NAMES(eng::ui::GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);
