#include "engine/render/MeshPart.h"

#include "engine/core/Fields.h"
#include "engine/render/FieldChoice.h"
#include "engine/render/Shapes.h"

#include <cstring>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// A round part this wide or wider gets the full 24 segments. The world is seen from tens of units
// away at the closest (the bow, the landing) and from far above in flight, so a flower two units
// across shows a handful of pixels and its 768 triangles cost the software rasteriser more than the
// rest of the frame. The edge a segment cuts off grows with the radius over the square of the
// count, so the count follows the square root of the width to keep that edge about the same
// fraction of a pixel for every part.
constexpr float FullDetailWidth = 40.f;
constexpr int MostSegments = 24;
constexpr int FewestSegments = 8;
// Seen from far enough, four segments (a sphere of sixteen triangles) are a dot of the right colour.
constexpr int FarthestSegments = 4;

} // namespace

int MeshPart::SegmentsFor(float width) {
  const float share = std::sqrt(std::max(0.f, width) / FullDetailWidth);
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(MostSegments) * share)), FewestSegments,
                    MostSegments);
}

Mesh MeshPart::Build() const { return BuildWith(segments > 0 ? segments : SegmentsFor(size.x)); }

Mesh MeshPart::BuildFor(float pixelsPerUnit) const {
  const int full = segments > 0 ? segments : SegmentsFor(size.x);
  // A circle of n segments strays r × (1 − cos(π / n)) ≈ r π² / (2 n²) from the curve inside
  // each segment; held to a pixel that gives n = π √(r × pixels per unit / 2).
  const float radius = size.x * 0.5f;
  const float needed = std::numbers::pi_v<float> * std::sqrt(std::max(0.f, radius * pixelsPerUnit * 0.5f));
  const int far =
      std::clamp(static_cast<int>(std::ceil(needed)), FarthestSegments, std::max(full, FarthestSegments));
  return BuildWith(std::min(full, far));
}

Mesh MeshPart::BuildWith(int around) const {
  const float radius = size.x * 0.5f;
  switch (shape) {
  case Shape::Box:
    return Shapes::Box(size);
  case Shape::Sphere:
    return Shapes::Sphere(radius, around, std::max(2, around * 2 / 3));
  case Shape::Cylinder:
    return Shapes::Cylinder(radius, size.y, around);
  case Shape::Capsule:
    return Shapes::Capsule(radius, size.y, around, std::max(2, around / 3));
  case Shape::Cone:
    return Shapes::Cone(radius, size.y, around);
  case Shape::Quad:
    return Shapes::Quad(Vec2(size));
  }
  return {};
}

std::string MeshPart::Key() const {
  // The raw bytes of every number: a new try builds hundreds of renderers, and printing sixteen
  // floats for each was most of its cost.
  const int kind = static_cast<int>(shape);
  const float numbers[] = {size.x,     size.y,     size.z,     position.x, position.y, position.z, rotation.w,
                           rotation.x, rotation.y, rotation.z, color.r,    color.g,    color.b,    color.a};
  std::string key(sizeof kind + sizeof numbers + sizeof segments, '\0');
  char* at = key.data();
  std::memcpy(at, &kind, sizeof kind);
  std::memcpy(at + sizeof kind, numbers, sizeof numbers);
  std::memcpy(at + sizeof kind + sizeof numbers, &segments, sizeof segments);
  return key;
}

void MeshPart::Reflect(Fields& fields) {
  FieldChoice(fields, "MeshPart", "shape", shape, {"box", "sphere", "cylinder", "capsule", "cone", "quad"});
  fields.Field("size", size);
  fields.Field("position", position);
  fields.Field("rotation", rotation);
  fields.Field("color", color);
  fields.Field("segments", segments);
}

} // namespace eng
