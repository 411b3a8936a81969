#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Affine.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace eng {
class DrawList;
class Image;
} // namespace eng

namespace eng::ui {

struct Patch;

// Where one graphic puts its quads for one frame: its rectangle and placement on the screen, the
// opacity of the canvas groups around it and the clip of the scroll views around it. Quads fully
// clipped away or fully transparent are dropped here, so long scroll lists cost the renderer
// only what shows.
class DrawContext {
public:
  DrawContext(DrawList& list, const Rect& rect, const Affine& toScreen, float alpha, const Rect& clip,
              float pixelsPerUnit)
      : list(list), rect(rect), toScreen(toScreen), alpha(alpha), clip(clip), pixelsPerUnit(pixelsPerUnit) {}

  // The element's rectangle in its own units, and its placement on the screen.
  const Rect& LocalRect() const { return rect; }
  const Affine& ToScreen() const { return toScreen; }
  // Screen pixels per canvas unit of the canvas, without the element's own scale: the size masks
  // and glyphs are drawn at, so a scale tween stretches them instead of making new ones.
  float PixelsPerUnit() const { return pixelsPerUnit; }
  const Rect& Clip() const { return clip; }

  // Each quad's colour is multiplied by the groups' opacity.
  // A part of a patch, a rectangle in the element's units inside the patch.
  void AddPiece(const Patch& patch, const Rect& piece, Color color);
  // A right triangle of a patch: the right angle at corner, one leg along x to alongX and one
  // along y to alongY (the pieces of a radial fill).
  void AddTriangle(const Patch& patch, Vec2 corner, Vec2 alongX, Vec2 alongY, Color color);
  // A quad given in screen pixels (glyphs placed on whole pixels), corners bottom-left,
  // bottom-right, top-right, top-left.
  void AddScreenQuad(const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color,
                     const std::shared_ptr<eng::Image>& image, bool alphaOnly);

private:
  DrawList& list;
  Rect rect;
  Affine toScreen;
  float alpha;
  Rect clip;
  float pixelsPerUnit;
};

} // namespace eng::ui
