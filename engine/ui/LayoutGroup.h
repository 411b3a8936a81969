#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Padding.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace eng::ui {

class RectTransform;

// An element that places its active children itself instead of each child placing itself: rows of
// buttons, lists, grids of shop items. Children keep their own size (sizeDelta) unless the group
// controls it; the group sets their anchors to its top-left corner and their positions every frame.
//
// Document fields shared by every group:
//   "padding"        {"left", "right", "top", "bottom"} canvas units kept free inside.
//   "childAlignment" 0..8 (see Alignment), default 0 (upper left): where the children sit when
//                    they take less room than the group has.
//   "fitContent"     default false: the group grows or shrinks along its layout direction to hold
//                    its children exactly (a scroll view's content); it keeps its pivot in place,
//                    so content anchored at the top with pivot y 1 grows downwards.
class LayoutGroup : public Component {
public:
  void Reflect(Fields& fields) override;

  const Padding& GetPadding() const { return padding; }
  void SetPadding(const Padding& value) { padding = value; }
  Alignment ChildAlignment() const { return childAlignment; }
  void SetChildAlignment(Alignment value) { childAlignment = value; }
  bool FitContent() const { return fitContent; }
  void SetFitContent(bool value) { fitContent = value; }

  // The interface pass calls these each frame, children in sibling order.
  // The size the children need, padding included, for a group of the given size; fitContent
  // takes the axes the group's layout direction decides (fitsWidth / fitsHeight).
  virtual Vec2 ContentSize(const Rect& own, const std::vector<RectTransform*>& children) const = 0;
  virtual bool FitsWidth() const = 0;
  virtual bool FitsHeight() const = 0;
  // Sets each child's anchors, size and position inside the group's rectangle (own units).
  virtual void Arrange(const Rect& own, const std::vector<RectTransform*>& children) const = 0;

protected:
  // Puts a child's top-left corner at an offset from the group's top-left corner (x right, y
  // down, canvas units) with a size, whatever the child's pivot.
  static void Place(RectTransform& child, const Rect& own, Vec2 offset, Vec2 size);
  // The rectangle inside the padding.
  Rect Inner(const Rect& own) const;

private:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;
  bool fitContent = false;
};

} // namespace eng::ui
