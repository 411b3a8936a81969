#include "engine/render/MeshPart.h"

#include "engine/core/Fields.h"
#include "engine/render/FieldChoice.h"
#include "engine/render/Shapes.h"

#include <cstring>

namespace eng {

Mesh MeshPart::Build() const {
  const float radius = size.x * 0.5f;
  const int around = segments > 0 ? segments : 24;
  switch (shape) {
  case Shape::Box:
    return Shapes::Box(size);
  case Shape::Sphere:
    return Shapes::Sphere(radius, around, segments > 0 ? std::max(2, segments * 2 / 3) : 16);
  case Shape::Cylinder:
    return Shapes::Cylinder(radius, size.y, around);
  case Shape::Capsule:
    return Shapes::Capsule(radius, size.y, around);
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
