#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace eng {
class Image;
}

namespace eng::ui {

// A picture shown as it is, from any image: a render texture of the 3D scene (a character preview
// in the shop), a picture made at run time, or a PNG.
//
// Document fields (after Graphic's "color" and "raycastTarget"):
//   "texture" resource path of a PNG without ".png"; empty: set by code (a render texture).
//   "uvRect"  [x, y, w, h], default [0, 0, 1, 1]: the part of the picture shown, in texture
//             coordinates (v up).
// Without a picture nothing is drawn (an unready render texture shows no white box).
class RawImage : public Graphic {
  ENG_TYPE(RawImage)
public:
  void Reflect(Fields& fields) override;
  void Awake() override;

  // The picture; the renderer maps a render texture's image to its GPU target.
  const std::shared_ptr<eng::Image>& Texture() const { return texture; }
  void SetTexture(std::shared_ptr<eng::Image> picture) { texture = std::move(picture); }
  Vec4 UvRect() const { return uvRect; }
  void SetUvRect(Vec4 value) { uvRect = value; }

  void Populate(DrawContext& context) override;

private:
  ResourcePath texturePath;
  Vec4 uvRect{0.f, 0.f, 1.f, 1.f};

  std::shared_ptr<eng::Image> texture; // may be null: nothing drawn
};

} // namespace eng::ui
