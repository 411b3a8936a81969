/*
 * Turns anchors, pivot, size and position into a rectangle around the pivot and the maps that
 * carry it to the screen. Compute stores rect, toScreen and parentToScreen; the screen queries
 * read those results, so a setter does not show there until Compute runs again. A parent must be
 * computed before its children, whose input is its rectangle and placement.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(Fields& fields) {
  fields.Field("anchorMin", anchorMin);
  fields.Field("anchorMax", anchorMax);
  fields.Field("pivot", pivot);
  fields.Field("sizeDelta", sizeDelta);
  fields.Field("anchoredPosition", anchoredPosition);
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // Margins count inwards but offsets count right and up, hence the two minus signs.
  SetOffsets({left, bottom}, {-right, -top});
}

Vec2 RectTransform::PivotInParent(const Rect& parentRect) const {
  const Vec2 low = parentRect.Min() + parentRect.Size() * anchorMin;
  const Vec2 high = parentRect.Min() + parentRect.Size() * anchorMax;
  return low + (high - low) * pivot + anchoredPosition;
}

void RectTransform::Compute(const Rect& parentRect, const Affine& parentPlacement) {
  const Vec2 low = parentRect.Min() + parentRect.Size() * anchorMin;
  const Vec2 high = parentRect.Min() + parentRect.Size() * anchorMax;
  // A negative size would turn the element inside out; it collapses instead.
  const Vec2 size = glm::max(high - low + sizeDelta, Vec2(0.f));
  const Vec2 at = low + (high - low) * pivot + anchoredPosition;
  // The pivot is the origin here: stretched over a parent 400 wide with sizeDelta -40 and pivot
  // 0.5, the width is 360 and rect runs from -180 to 180.
  rect = Rect::FromMinSize(-size * pivot, size);

  const Transform& transform = GetTransform();
  const Vec3 scale = transform.LocalScale();
  // The rightmost factor applies first, so a point is scaled, then turned, then moved; another
  // order would skew or shift turned elements.
  Affine local = Affine::Translation(at);
  if (const Quat& rotation = transform.LocalRotation(); rotation != Quat(1.f, 0.f, 0.f, 0.f)) {
    const Vec3 right = rotation * Vec3(1.f, 0.f, 0.f);
    // The angle is read off the turned x axis, so only its direction in the xy plane counts.
    local = local * Affine::Rotation(std::atan2(right.y, right.x));
  }
  if (scale.x != 1.f || scale.y != 1.f)
    local = local * Affine::Scale({scale.x, scale.y});
  parentToScreen = parentPlacement;
  toScreen = parentPlacement * local;
}

Rect RectTransform::ScreenRect() const {
  const Vec2 corners[4] = {toScreen.Apply(rect.Min()), toScreen.Apply({rect.xMax, rect.yMin}),
                           toScreen.Apply(rect.Max()), toScreen.Apply({rect.xMin, rect.yMax})};
  // Starts from a real corner, since a zero rectangle would always pull the screen's origin into
  // the bounds.
  Rect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& corner : corners) {
    bounds.xMin = std::min(bounds.xMin, corner.x);
    bounds.yMin = std::min(bounds.yMin, corner.y);
    bounds.xMax = std::max(bounds.xMax, corner.x);
    bounds.yMax = std::max(bounds.yMax, corner.y);
  }
  return bounds;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect.Contains(ScreenToLocal(screen)); }

} // namespace eng::ui
