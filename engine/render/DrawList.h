#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace eng {

class Image;

// One textured, coloured quad of the interface, in screen pixels (origin bottom left, y up).
// Corners go bottom-left, bottom-right, top-right, top-left, so a rotated or skewed quad works.
struct DrawQuad {
  Vec2 corners[4];
  Vec2 uvMin{0.f, 0.f};                // texture coordinates of the bottom-left corner (v up)
  Vec2 uvMax{1.f, 1.f};                // and of the top-right corner
  Color color;                         // multiplies the texture; straight alpha
  std::shared_ptr<Image> image;        // null: a plain colour
  bool alphaOnlyImage = false;         // the image's alpha is coverage (font glyphs): colour comes from color
  Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f}; // xmin, ymin, xmax, ymax in screen pixels (scroll views)
};

// The interface of one frame, in drawing order: later quads cover earlier ones. The interface
// layer fills it after LateUpdate; the renderer draws it over the 3D scene.
class DrawList {
public:
  void Clear() { quads.clear(); }
  void Add(DrawQuad quad) { quads.push_back(std::move(quad)); }
  const std::vector<DrawQuad>& Quads() const { return quads; }
  size_t Size() const { return quads.size(); }

  // The list the frame's interface is collected into.
  static DrawList& Interface();

private:
  std::vector<DrawQuad> quads;
};

} // namespace eng
