/*
 * Turns pieces of a patch, given in an element's own units, into screen quads for the draw list.
 * AddPiece and AddTriangle map corners through toScreen and look up texture coordinates, then both
 * hand over to AddScreenQuad, which applies the opacity, drops what cannot show and attaches the
 * clip.
 */
#include "engine/ui/DrawContext.h"

#include "engine/render/DrawList.h"
#include "engine/ui/Patch.h"

#include <algorithm>

namespace eng::ui {

void DrawContext::AddPiece(const Patch& patch, const Rect& piece, Color color) {
  if (piece.Empty())
    return;
  const Vec2 corners[4] = {toScreen.Apply(piece.Min()), toScreen.Apply({piece.xMax, piece.yMin}),
                           toScreen.Apply(piece.Max()), toScreen.Apply({piece.xMin, piece.yMax})};
  AddScreenQuad(corners, patch.UvAt(piece.Min()), patch.UvAt(piece.Max()), color, patch.image,
                patch.alphaOnly);
}

void DrawContext::AddTriangle(const Patch& patch, Vec2 corner, Vec2 alongX, Vec2 alongY, Color color) {
  if (alongX.x == corner.x || alongY.y == corner.y)
    return;
  // The renderer draws a quad as the triangles (0, 1, 2) and (0, 2, 3). With corners (alongX,
  // corner, alongY, alongY) the first is this triangle with exact texture coordinates (its legs run
  // along the texture's axes) and the second has no area.
  const Vec2 screen[4] = {toScreen.Apply(alongX), toScreen.Apply(corner), toScreen.Apply(alongY),
                          toScreen.Apply(alongY)};
  // The first vertex takes uvMin, the second uvMax.x with uvMin.y, the third uvMax. When alongX
  // lies right of corner, uvMin.x may exceed uvMax.x; that mirrored order is intended and must not
  // be sorted.
  const Vec2 uvMin{patch.UvAt(alongX).x, patch.UvAt(corner).y};
  const Vec2 uvMax{patch.UvAt(corner).x, patch.UvAt(alongY).y};
  AddScreenQuad(screen, uvMin, uvMax, color, patch.image, patch.alphaOnly);
}

void DrawContext::AddScreenQuad(const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color,
                                const std::shared_ptr<eng::Image>& image, bool alphaOnly) {
  color.a *= alpha;
  if (color.a <= 0.f)
    return;
  // A rotated quad is tested by its upright bounding box, so one that only nears the clip may
  // still be added; its own clip travels with it.
  Rect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& at : corners) {
    bounds.xMin = std::min(bounds.xMin, at.x);
    bounds.yMin = std::min(bounds.yMin, at.y);
    bounds.xMax = std::max(bounds.xMax, at.x);
    bounds.yMax = std::max(bounds.yMax, at.y);
  }
  if (!bounds.Overlaps(clip))
    return;
  DrawQuad quad;
  std::copy(std::begin(corners), std::end(corners), quad.corners);
  quad.uvMin = uvMin;
  quad.uvMax = uvMax;
  quad.color = color;
  quad.image = image;
  quad.alphaOnlyImage = alphaOnly;
  quad.clip = clip.AsVec4();
  list.Add(std::move(quad));
}

} // namespace eng::ui
