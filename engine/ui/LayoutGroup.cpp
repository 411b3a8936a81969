/*
 * Shared geometry for layout groups: the padded inner rectangle, and the placing of a child by its
 * top-left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void LayoutGroup::Reflect(Fields& fields) {
  fields.Field("padding", padding);
  fields.Field("childAlignment", childAlignment);
  fields.Field("fitContent", fitContent);
}

void LayoutGroup::Place(RectTransform& child, const Rect& own, Vec2 offset, Vec2 size) {
  const Vec2 corner{own.xMin, own.yMax};
  child.SetAnchors({0.f, 1.f}, {0.f, 1.f});
  child.SetSizeDelta(size);
  const Vec2 pivot = child.Pivot();
  const Vec2 topLeft{corner.x + offset.x, corner.y - offset.y};
  // pivot.y counts from the bottom, hence 1 - pivot.y: a 100 x 40 child with pivot (0.5, 0.5) at
  // offset (10, 20) gets anchoredPosition (60, -40).
  const Vec2 at{topLeft.x + pivot.x * size.x, topLeft.y - (1.f - pivot.y) * size.y};
  child.SetAnchoredPosition(at - corner);
}

Rect LayoutGroup::Inner(const Rect& own) const {
  return {own.xMin + padding.left, own.yMin + padding.bottom, own.xMax - padding.right,
          own.yMax - padding.top};
}

} // namespace eng::ui
