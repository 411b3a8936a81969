#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace eng {
class Image;
}

namespace eng::ui {

// One piece of a picture laid on an element: a rectangle in the element's units and the part of
// a texture stretched over it. A rounded rectangle is nine of them (four corner masks and five
// plain pieces); a fill cuts them. The texture coordinates vary linearly over the rectangle, and
// may run backwards (a mirrored corner).
struct Patch {
  Rect local;
  Vec2 uvAtMin{0.f, 0.f};            // texture coordinates at the rectangle's lower-left corner (v up)
  Vec2 uvAtMax{1.f, 1.f};            // and at its upper-right corner
  std::shared_ptr<eng::Image> image; // null: plain colour
  bool alphaOnly = false;            // the texture is coverage only (masks, glyphs)

  // The texture coordinates at a point of the element.
  Vec2 UvAt(Vec2 point) const {
    const Vec2 size = local.Size();
    const Vec2 t{size.x != 0.f ? (point.x - local.xMin) / size.x : 0.f,
                 size.y != 0.f ? (point.y - local.yMin) / size.y : 0.f};
    return uvAtMin + (uvAtMax - uvAtMin) * t;
  }
};

} // namespace eng::ui
