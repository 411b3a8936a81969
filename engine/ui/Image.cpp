/*
 * Draws an element as a sprite, a plain rectangle or a rounded one. Populate describes the shape
 * as up to nine patches in local units, then ImageFill::Add cuts them to the fill and adds what is
 * left in the tinted colour. A sprite, whether loaded from the path or set by code, takes
 * precedence over rounded corners.
 */
#include "engine/ui/Image.h"

#include "engine/core/Registry.h"
#include "engine/render/Image.h"
#include "engine/ui/CornerMask.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Patch.h"
#include "engine/ui/SpriteCache.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(Image);

void Image::Reflect(Fields& fields) {
  Graphic::Reflect(fields);
  fields.Field("sprite", spritePath);
  fields.Field("cornerRadius", cornerRadius);
  fields.Field("keepProportions", keepProportions);
  fields.Field("fillMethod", fillMethod);
  fields.Field("fillOrigin", fillOrigin);
  fields.Field("fillAmount", fillAmount);
  fields.Field("fillClockwise", fillClockwise);
}

void Image::Awake() {
  // Reflect exposes the field directly, past the clamp in SetFillAmount, so the range is restored
  // here.
  fillAmount = std::clamp(fillAmount, 0.f, 1.f);
  // A sprite set by code before this point wins over the path.
  if (!spritePath.Empty() && !sprite)
    sprite = SpriteCache::Load(spritePath.path);
}

void Image::SetSpritePath(const std::string& path) {
  spritePath.path = path;
  sprite = path.empty() ? nullptr : SpriteCache::Load(path);
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

void Image::Populate(DrawContext& context) {
  Rect bounds = context.LocalRect();
  if (bounds.Empty())
    return;
  Patch patches[9];
  int count = 0;
  if (sprite) {
    if (keepProportions && sprite->Width() > 0 && sprite->Height() > 0) {
      const float ratio = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
      Vec2 size = bounds.Size();
      // Shortens the side that is too long: a square sprite in a 200 by 100 rectangle gets 100 by
      // 100. The fill is then measured over these smaller bounds.
      if (size.x / size.y > ratio)
        size.x = size.y * ratio;
      else
        size.y = size.x / ratio;
      bounds = Rect::FromMinSize(bounds.Center() - size * 0.5f, size);
    }
    patches[count++] = Patch{bounds, {0.f, 0.f}, {1.f, 1.f}, sprite, false};
  } else {
    // Half the shorter side is the limit, or opposite corners would overlap: radius 30 on 100 by
    // 40 becomes 20.
    const float radius = std::min({cornerRadius, bounds.Width() * 0.5f, bounds.Height() * 0.5f});
    const int radiusPixels = static_cast<int>(std::lround(radius * context.PixelsPerUnit()));
    if (radius <= 0.f || radiusPixels < 1) {
      patches[count++].local = bounds;
    } else {
      // Nine pieces: masked corners and plain edges and middle, so the arcs stay one mask texel
      // per screen pixel whatever the button's size.
      if (!mask || maskRadius != radiusPixels) {
        mask = CornerMask::Get(radiusPixels);
        maskRadius = radiusPixels;
      }
      const float xs[4] = {bounds.xMin, bounds.xMin + radius, bounds.xMax - radius, bounds.xMax};
      const float ys[4] = {bounds.yMin, bounds.yMin + radius, bounds.yMax - radius, bounds.yMax};
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
          const Rect piece{xs[column], ys[row], xs[column + 1], ys[row + 1]};
          // At the largest radius the strips between corners have no extent and add no patch.
          if (piece.Empty())
            continue;
          Patch& patch = patches[count++];
          patch.local = piece;
          if (row != 1 && column != 1) {
            // The mask is the top-left corner; mirror it for the others.
            const bool right = column == 2, top = row == 2;
            // Here v rises with local y, so the top-left piece runs from (0, 0) to (1, 1) and the
            // bottom-right one from (1, 1) to (0, 0).
            patch.uvAtMin = {right ? 1.f : 0.f, top ? 0.f : 1.f};
            patch.uvAtMax = {right ? 0.f : 1.f, top ? 1.f : 0.f};
            patch.image = mask;
            patch.alphaOnly = true;
          }
        }
    }
  }
  ImageFill::Add(context, std::span<const Patch>(patches, count), bounds,
                 {fillMethod, fillOrigin, fillAmount, fillClockwise}, DrawColor());
}

} // namespace eng::ui
