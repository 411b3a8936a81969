#pragma once

#include "engine/ui/LayoutGroup.h"

namespace eng::ui {

// Children one after another in a row or a column; the shared half of the horizontal and vertical
// groups.
//
// Document fields (after LayoutGroup's):
//   "spacing"            canvas units between neighbours, default 0.
//   "controlChildWidth"  default false: the group sets the children's widths (a row shares its
//                        width equally; a column gives each child its full inner width).
//   "controlChildHeight" default false: the same for heights.
class LinearLayoutGroup : public LayoutGroup {
public:
  void Reflect(Fields& fields) override;

  float Spacing() const { return spacing; }
  void SetSpacing(float value) { spacing = value; }
  bool ControlChildWidth() const { return controlChildWidth; }
  void SetControlChildWidth(bool value) { controlChildWidth = value; }
  bool ControlChildHeight() const { return controlChildHeight; }
  void SetControlChildHeight(bool value) { controlChildHeight = value; }

  Vec2 ContentSize(const Rect& own, const std::vector<RectTransform*>& children) const override;
  bool FitsWidth() const override { return !vertical; }
  bool FitsHeight() const override { return vertical; }
  void Arrange(const Rect& own, const std::vector<RectTransform*>& children) const override;

protected:
  explicit LinearLayoutGroup(bool vertical) : vertical(vertical) {}

private:
  // The children's sizes as the group will give them.
  std::vector<Vec2> ChildSizes(const Rect& inner, const std::vector<RectTransform*>& children) const;

  float spacing = 0.f;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool vertical; // the layout direction: a column, or a row
};

} // namespace eng::ui
