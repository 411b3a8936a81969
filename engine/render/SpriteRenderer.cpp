/*
 * Draws a sprite as one textured rectangle. Reflect and the setters for size and flips only mark
 * the quad as dirty; QuadMesh rebuilds it when it is next needed, and Collect puts it in the queue
 * with the object's matrix or one turned to the camera. Colour and image are handed over with each
 * draw item, so changing them needs no rebuild.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Shapes.h"
#include "engine/render/Textures.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {

ENG_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(Fields& fields) {
  Renderer::Reflect(fields);
  ResourcePath texture;
  fields.Field("texture", texture);
  fields.Field("color", color);
  fields.Field("size", size);
  fields.Field("pivot", pivot);
  fields.Field("flipX", flipX);
  fields.Field("flipY", flipY);
  fields.Field("billboard", billboard);
  fields.Field("additive", additive);
  fields.Field("lit", lit);
  fields.Field("fog", fogged);
  // Comes after the texture field has been read; a path still empty then gives a null image, a
  // plain coloured rectangle.
  image = Textures::LoadField(fields, StaticTypeName, texture);
  quadDirty = true;
}

void SpriteRenderer::SetSize(const Vec2& value) {
  size = value;
  quadDirty = true;
}

void SpriteRenderer::SetFlip(bool x, bool y) {
  flipX = x;
  flipY = y;
  quadDirty = true;
}

// Shapes::Quad is centred on the origin, so the corners are moved to bring the pivot there. With
// size (2, 4) and pivot (0, 0) the shift is (1, 2), and the corners run from (0, 0) to (2, 4).
// Flips mirror the texture coordinates and leave the corners alone.
void SpriteRenderer::BuildQuad() {
  quad = Shapes::Quad(size);
  const Vec3 shift((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.f);
  for (Vec3& p : quad.positions)
    p += shift;
  for (Vec2& uv : quad.uvs) {
    if (flipX)
      uv.x = 1.f - uv.x;
    if (flipY)
      uv.y = 1.f - uv.y;
  }
  quad.RecalculateBounds();
  quad.Touch();
  quadDirty = false;
}

const Mesh& SpriteRenderer::QuadMesh() {
  if (quadDirty)
    BuildQuad();
  return quad;
}

bool SpriteRenderer::WorldBounds(Vec3& center, float& radius) const {
  const Transform& transform = GetTransform();
  // The same shift as in BuildQuad; the two must agree, or the sphere would sit off the rectangle.
  const Vec3 shift((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.f);
  center = transform.TransformPoint(shift);
  const Vec3 scale = glm::abs(transform.LossyScale());
  // Half the diagonal times the largest axis scale: size (3, 4) at scale 2 gives 2.5 * 2 = 5.
  radius = glm::length(size) * 0.5f * std::max({scale.x, scale.y, scale.z});
  return color.a > 0.f;
}

void SpriteRenderer::Collect(const CameraView& view, RenderQueue& queue) {
  DrawItem item;
  item.mesh = &QuadMesh();
  const Transform& transform = GetTransform();
  item.model = transform.WorldMatrix();
  if (billboard) {
    // Turned to lie in the camera's own plane, keeping the object's place and scale.
    const Vec3 forward = view.forward;
    const Vec3 up = view.up;
    // With up along y and forward along z this gives +x. The quad's normal is -z, so with forward
    // as the third column it points back at the camera.
    const Vec3 right = glm::normalize(glm::cross(up, forward));
    Mat4 facing(1.f);
    facing[0] = Vec4(right, 0.f);
    facing[1] = Vec4(up, 0.f);
    facing[2] = Vec4(forward, 0.f);
    item.model = glm::translate(Mat4(1.f), transform.Position()) * facing *
                 glm::scale(Mat4(1.f), transform.LossyScale());
  }
  item.color = color;
  item.image = image.get();
  item.lit = lit;
  item.transparent = true;
  item.additive = additive;
  item.doubleSided = true;
  item.fogged = fogged;
  item.sortingOrder = SortingOrder();
  // Column 3 of the matrix is the object's position, so sorting goes by the pivot point and not
  // the rectangle's middle.
  item.depth = view.Depth(Vec3(item.model[3]));
  queue.Add(item);
}

} // namespace eng
