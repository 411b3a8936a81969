#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace eng {

class Image;

// One point a trail passed through, and when.
struct TrailPoint {
  Vec3 position{0.f};
  double time = 0.0; // game (or real) seconds when it was laid
};

// The streak an object leaves behind as it moves (the arrow's wind, its fire): points laid along
// the way that fade and thin out with age and vanish after a lifetime. Points are laid in
// LateUpdate, after everything moved (headless too); the ribbon is built facing each camera.
class TrailRenderer : public Renderer {
  ENG_TYPE(TrailRenderer)
public:
  // Emitting trails lay new points; a trail that stops emitting lets its points age away.
  bool Emitting() const { return emitting; }
  void SetEmitting(bool value) { emitting = value; }
  // Forgets every point (a trail jumping with its object must not draw a streak across the world).
  void Clear() { points.clear(); }

  // Points from the oldest to the newest.
  const std::vector<TrailPoint>& Points() const { return points; }
  // Seconds a point lives.
  float Lifetime() const { return lifetime; }
  void SetLifetime(float seconds) { lifetime = seconds; }
  // Scales both the start and the end width (a trail on a scaled-up object widens with it).
  float WidthMultiplier() const { return widthMultiplier; }
  void SetWidthMultiplier(float value) { widthMultiplier = value; }
  // Width and colour at an age of 0..1 of the lifetime (0 at the head), the multiplier applied.
  float WidthAt(float age) const;
  Color ColorAt(float age) const;

  Color TargetColor() const override { return startColor; }
  void SetTargetColor(const Color& value) override { startColor = value; }
  bool WorldBounds(Vec3& center, float& radius) const override;
  void Collect(const CameraView& view, RenderQueue& queue) override;

  // Data: "layer", "sortingOrder", "time" (seconds a point lives), "startWidth", "endWidth",
  // "startColor", "endColor", "minVertexDistance", "emitting", "unscaledTime", "texture", "additive".
  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void LateUpdate() override;

private:
  double Now() const;

  float lifetime = 1.f;
  float startWidth = 1.f;
  float endWidth = 0.f;
  float widthMultiplier = 1.f; // set by code, not serialized
  Color startColor;
  Color endColor{1.f, 1.f, 1.f, 0.f};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  bool unscaledTime = false;
  bool additive = false;
  std::shared_ptr<Image> image;

  std::vector<TrailPoint> points;
  Mesh ribbon; // rebuilt for each camera that draws the trail
};

} // namespace eng
