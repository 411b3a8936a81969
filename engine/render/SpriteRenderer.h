#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace eng {

class Image;

// A picture standing in the world (the background, a fog sheet, a glow): a textured rectangle in
// its object's xy plane, facing the camera that looks along +z, or always facing the camera as a
// billboard. Sprites are see-through and drawn from both sides.
class SpriteRenderer : public Renderer {
  ENG_TYPE(SpriteRenderer)
public:
  // The picture, or null for a plain coloured rectangle.
  const std::shared_ptr<Image>& GetImage() const { return image; }
  void SetImage(std::shared_ptr<Image> value) { image = std::move(value); }
  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  // Size in world units and the point of the rectangle at the object's position ((0.5, 0.5) the
  // middle, (0, 0) the bottom left).
  const Vec2& Size() const { return size; }
  void SetSize(const Vec2& value);
  const Vec2& Pivot() const { return pivot; }
  void SetFlip(bool x, bool y);
  // The mesh it draws (for tests and tools).
  const Mesh& QuadMesh();

  Color TargetColor() const override { return color; }
  void SetTargetColor(const Color& value) override { color = value; }
  bool WorldBounds(Vec3& center, float& radius) const override;
  void Collect(const CameraView& view, RenderQueue& queue) override;

  // Data: "layer", "sortingOrder", "texture" (a picture path), "color", "size", "pivot", "flipX",
  // "flipY", "billboard", "additive", "lit", "fog".
  void Reflect(Fields& fields) override;

private:
  void BuildQuad();

  std::shared_ptr<Image> image;
  Color color;
  Vec2 size{1.f, 1.f};
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false;
  bool flipY = false;
  bool billboard = false;
  bool additive = false;
  bool lit = false;
  bool fogged = true;
  Mesh quad; // rebuilt when size, pivot or flips change
  bool quadDirty = true;
};

} // namespace eng
