#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace eng::ui {

// A screen of interface (a menu, a window, the in-run overlay): it scales a design made for a
// 1080 x 1920 portrait phone to the real screen and decides which screen of interface covers which.
//
// Document fields:
//   "sortingOrder"        int, default 0: a canvas with a higher order draws over (and takes taps
//                         before) one with a lower order; equal orders go by hierarchy order.
//   "referenceResolution" [w, h], default [1080, 1920]: the screen size the layout is designed at,
//                         in canvas units.
//   "matchWidthOrHeight"  0..1, default 0.5: 0 scales with the screen's width, 1 with its height.
//   "expand"              default false: instead of the match, the smaller of the two ratios, so the
//                         whole reference rectangle always fits on screen (a screen whose parts are
//                         placed by fractions of the height and must not meet in landscape).
//   "fitWidth"            default false: the match's scale, but never more than the width ratio, so
//                         a row laid out across the reference width still fits a narrow phone.
//
// The scale (screen pixels per canvas unit) is 2^lerp(log2(sw / rw), log2(sh / rh), match): a
// screen of the reference's shape scales by its width ratio whatever the match (540 x 960 gives
// 0.5), and a taller or wider phone blends the two ratios, so a layout neither overflows a narrow
// screen nor shrinks to a stamp on a wide one. The canvas covers the whole screen; its children's
// rectangles are laid out inside (screen size / scale) canvas units, origin at the bottom left.
// A canvas below another canvas is a screen of its own, drawn in its own sorting order; with its
// Canvas component disabled it is an ordinary part of the canvas above.
class Canvas : public Component {
  ENG_TYPE(Canvas)
public:
  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  // Drawing order among canvases.
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }

  // Scaling to the screen.
  Vec2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(Vec2 size) { referenceResolution = size; }
  float MatchWidthOrHeight() const { return matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight = match; }
  bool Expand() const { return expand; }
  void SetExpand(bool value) { expand = value; }
  bool FitWidth() const { return fitWidth; }
  void SetFitWidth(bool value) { fitWidth = value; }
  // Screen pixels per canvas unit on the current screen.
  float ScaleFactor() const;
  // The same rules for any screen.
  static float ScaleFor(Vec2 screen, Vec2 reference, float match);
  static float ExpandScaleFor(Vec2 screen, Vec2 reference);
  // The canvas units the current screen spans.
  Vec2 Size() const;

  // Every enabled canvas on an active object, in the order they were enabled.
  static std::vector<Canvas*> Active();

private:
  int sortingOrder = 0;
  Vec2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.5f;
  bool expand = false;
  bool fitWidth = false;
};

} // namespace eng::ui
