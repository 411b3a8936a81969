#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <string>

namespace eng {

class Fields;

// One procedural shape of a renderer's mesh, placed inside the object: a renderer with a single
// part is that shape, several parts are combined into one mesh (a tree is a cylinder and a cone).
struct MeshPart {
  enum class Shape { Box, Sphere, Cylinder, Capsule, Cone, Quad };

  Shape shape = Shape::Box;
  // The shape's outer size: a box's edges; a round shape's diameter in x and height in y (a
  // sphere takes only x); a quad's width and height.
  Vec3 size{1.f};
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Color color;      // baked into the vertices, under the material's colour
  int segments = 0; // around a round shape; 0: by the part's width (SegmentsFor)

  Mesh Build() const;
  // The part as seen where one of its units covers at most pixelsPerUnit screen pixels: round
  // shapes take only the segments that keep their outline within a pixel of the true curve,
  // and never more than Build gives.
  Mesh BuildFor(float pixelsPerUnit) const;
  // Segments around a round part of this width when its data leaves the count open: 24 from 40
  // units wide, fewer for smaller parts, down to 8. Rings from pole to pole follow the count.
  static int SegmentsFor(float width);
  // A text naming everything that shapes the part; equal keys build equal meshes.
  std::string Key() const;

  // Data: "shape" (box, sphere, cylinder, capsule, cone, quad), "size", "position", "rotation",
  // "color", "segments".
  void Reflect(Fields& fields);

private:
  Mesh BuildWith(int around) const;
};

} // namespace eng
