#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace eng {

// One mesh placed into a combined mesh: where it sits and the colour its vertices take.
struct MeshPiece {
  const Mesh* mesh = nullptr;
  Mat4 transform{1.f};
  Color color;
};

// The procedural meshes the world is built from, each centred on the origin. Round shapes stand
// on the y axis; segments go around it, rings from pole to pole.
class Shapes {
public:
  // Six faces of four vertices each, so every face has its own flat normal.
  static Mesh Box(const Vec3& size);
  static Mesh Sphere(float radius, int segments = 24, int rings = 16);
  // Side, top and bottom, with a sharp edge (own vertices) where they meet.
  static Mesh Cylinder(float radius, float height, int segments = 24);
  // A cylinder with half a sphere on each end; height is from tip to tip (at least 2 × radius).
  static Mesh Capsule(float radius, float height, int segments = 24, int rings = 8);
  // Base ring at −height/2, point at +height/2.
  static Mesh Cone(float radius, float height, int segments = 24);
  // A flat rectangle in the xy plane facing −z: towards a camera that looks along +z.
  static Mesh Quad(const Vec2& size);

  // Several meshes as one: vertices moved by each piece's transform and tinted by its colour.
  static Mesh Combine(const std::vector<MeshPiece>& pieces);
};

} // namespace eng
