#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine.h"
#include "engine/ui/ElementRoles.h"
#include "engine/ui/Rect.h"

#include <cstdint>

namespace eng::ui {

class ScrollView;

// The rectangle an interface element takes inside its parent's rectangle: which part of the parent
// it is anchored to, where its pivot sits and how big it is. It lives beside the object's Transform
// and follows the Transform hierarchy: the parent rectangle is the nearest parent's RectTransform,
// the screen for an object under a Canvas, and an object without one fills its parent.
//
// Document fields (all in canvas units or fractions):
//   "anchorMin", "anchorMax" [x, y] fractions of the parent rectangle, default [0.5, 0.5]: equal
//                            anchors pin the element to a point, [0,0] and [1,1] stretch it over
//                            the parent.
//   "pivot"                  [x, y] fraction of its own rectangle, default [0.5, 0.5]: the point
//                            placed by anchoredPosition and the centre of scale and turn.
//   "sizeDelta"              [w, h], default [100, 100]: the size added to the anchors' span (the
//                            size itself when the anchors meet; [-40, -40] leaves a 20 margin on
//                            each side when stretched).
//   "anchoredPosition"       [x, y], default [0, 0]: from the anchors' reference point to the pivot.
// The Transform's local scale (x, y) and its turn about z apply around the pivot, so the tweens of
// a Transform's scale and rotation animate interface elements; its local position is not used.
class RectTransform : public Component {
  ENG_TYPE(RectTransform)
public:
  void Reflect(Fields& fields) override;

  // Placement in the parent rectangle.
  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  Vec2 Pivot() const { return pivot; }
  Vec2 SizeDelta() const { return sizeDelta; }
  Vec2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchorMin(Vec2 value) { anchorMin = value; }
  void SetAnchorMax(Vec2 value) { anchorMax = value; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void SetPivot(Vec2 value) { pivot = value; }
  void SetSizeDelta(Vec2 value) { sizeDelta = value; }
  void SetAnchoredPosition(Vec2 value) { anchoredPosition = value; }
  // The lower-left corner from the lower-left anchor and the upper-right corner from the upper-right
  // anchor: the natural way to give a stretched element its margins.
  Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.f) - pivot); }
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // Anchors over the whole parent with the given margins (left, bottom, right, top) inside it.
  void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);

  // Results of the last interface pass (the end of the last frame), or of Compute.
  // The rectangle in own units, relative to the pivot.
  const Rect& LocalRect() const { return rect; }
  Vec2 Size() const { return rect.Size(); }
  // Own units to screen pixels, and the parent's units to screen pixels.
  const Affine& LocalToScreen() const { return toScreen; }
  const Affine& ParentToScreen() const { return parentToScreen; }
  // The screen pixels the element covers (the bounds, if it is turned).
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 screen) const;
  Vec2 ScreenToLocal(Vec2 screen) const { return toScreen.Inverse().Apply(screen); }

  // Lays the rectangle out in a parent rectangle given in the parent's units. The interface pass
  // calls it every frame; code may call it to place an element at once.
  void Compute(const Rect& parentRect, const Affine& parentPlacement);
  // Where the pivot lands in the parent's units for a parent rectangle.
  Vec2 PivotInParent(const Rect& parentRect) const;

private:
  friend class InterfaceBuilder;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.f, 100.f};
  Vec2 anchoredPosition{0.f, 0.f};

  Rect rect;             // computed: own units around the pivot
  Affine toScreen;       // computed: own units to screen pixels
  Affine parentToScreen; // computed: the parent's units to screen pixels
  // Marks the interface pass sets each frame from the scroll views that use this rectangle.
  uint64_t contentMark = 0;       // the pass number in which a scroll view moves this rectangle
  uint64_t viewportMark = 0;      // the pass number in which a scroll view clips to this rectangle
  ScrollView* scroller = nullptr; // valid only while contentMark is the current pass
  ElementRoles roles;             // the interface pass's sorting of this object's components
};

} // namespace eng::ui
