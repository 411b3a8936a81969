#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A target shape a mesh can lean towards: per vertex, how far it moves at full weight.
struct BlendShape {
  std::string name;
  std::vector<Vec3> deltas; // one per vertex: target position − base position
};

// Triangles ready to draw: vertex streams of equal length, an index list in threes, and the
// blend shapes the renderer may lerp towards. Kept on the CPU; the renderer uploads it on first
// use and again whenever the version changes. Front faces wind counter-clockwise seen from outside.
class Mesh {
public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  // A move hands the streams and the id over (the renderer's upload follows the mesh); the
  // emptied source gets an id of its own so it can never alias the cache entry.
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;

  // Vertex streams, one entry per vertex. Colours multiply the material's colour: white unless a
  // part of a combined mesh brought its own.
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs; // v up: (0, 0) is the picture's bottom left
  std::vector<Color> colors;
  std::vector<uint32_t> indices;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  // Why the streams do not fit together (sizes differ, an index out of range), or empty text.
  std::string Check() const;

  // Blend shapes. A target must give one position per vertex; the index of the new shape, or −1.
  int AddBlendShape(std::string name, const std::vector<Vec3>& targetPositions);
  const std::vector<BlendShape>& BlendShapes() const { return blendShapes; }
  int BlendShapeIndex(std::string_view name) const;
  // The positions with each shape i pulled in by weights[i] in 0..100 (missing weights are 0,
  // weights outside the range are clamped).
  std::vector<Vec3> BlendedPositions(std::span<const float> weights) const;

  // The box and the sphere around every vertex, in the mesh's own space.
  void RecalculateBounds();
  Vec3 BoundsMin() const { return boundsMin; }
  Vec3 BoundsMax() const { return boundsMax; }
  Vec3 BoundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
  float BoundsRadius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }

  // Call after changing the streams so the GPU copy is refreshed.
  void Touch() { ++version; }
  uint64_t Version() const { return version; }
  // A process-unique id (the renderer's cache key); a copy gets an id of its own.
  uint64_t Id() const { return id; }

private:
  // What a moved-from mesh is left as: no vertices, and a new version for anything that drew it.
  void Empty();

  std::vector<BlendShape> blendShapes;
  Vec3 boundsMin{0.f};
  Vec3 boundsMax{0.f};
  uint64_t version = 1;
  uint64_t id;
};

} // namespace eng
