/*
 * Draws an image, or the uvRect part of it, stretched over the element's whole rectangle as one
 * piece.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Registry.h"
#include "engine/render/Image.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Patch.h"
#include "engine/ui/SpriteCache.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(RawImage);

void RawImage::Reflect(Fields& fields) {
  Graphic::Reflect(fields);
  fields.Field("texture", texturePath);
  fields.Field("uvRect", uvRect);
}

void RawImage::Awake() {
  // A picture set by code before Awake wins over the document's path.
  if (!texturePath.Empty() && !texture)
    texture = SpriteCache::Load(texturePath.path);
}

void RawImage::Populate(DrawContext& context) {
  if (!texture)
    return;
  const Rect& rect = context.LocalRect();
  // From origin and size to two corners: [0.25, 0, 0.5, 1] becomes (0.25, 0) and (0.75, 1).
  const Patch patch{rect, {uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, texture, false};
  context.AddPiece(patch, rect, DrawColor());
}

} // namespace eng::ui
