/*
 * Holds the copy and move rules of a mesh, checks its streams, and stores and mixes its blend
 * shapes. The id and version together tell whether an upload is still current, so each way of
 * replacing the contents changes at least one of them. Blend shapes are kept as offsets from the
 * base positions, so the base streams must be filled before shapes are added, and
 * RecalculateBounds run after both.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace eng {

namespace {
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh() : id(nextMeshId++) {}

// The version is left to start at 1 again, which is harmless because the id is new.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), uvs(other.uvs), colors(other.colors),
      indices(other.indices), blendShapes(other.blendShapes), boundsMin(other.boundsMin),
      boundsMax(other.boundsMax), id(nextMeshId++) {}

// Assignment keeps this mesh's own id, so only the raised version shows that the contents changed.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this != &other) {
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    colors = other.colors;
    indices = other.indices;
    blendShapes = other.blendShapes;
    boundsMin = other.boundsMin;
    boundsMax = other.boundsMax;
    Touch();
  }
  return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)), normals(std::move(other.normals)), uvs(std::move(other.uvs)),
      colors(std::move(other.colors)), indices(std::move(other.indices)),
      blendShapes(std::move(other.blendShapes)), boundsMin(other.boundsMin), boundsMax(other.boundsMax),
      version(other.version), id(other.id) {
  // A moved-from vector has no promised contents, so the source is cleared explicitly.
  other.Empty();
  other.id = nextMeshId++;
}

// Unlike the move constructor, this keeps the target's id and raises its version; the source keeps
// its id too.
Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this != &other) {
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    uvs = std::move(other.uvs);
    colors = std::move(other.colors);
    indices = std::move(other.indices);
    blendShapes = std::move(other.blendShapes);
    boundsMin = other.boundsMin;
    boundsMax = other.boundsMax;
    Touch();
    other.Empty();
  }
  return *this;
}

void Mesh::Empty() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
  blendShapes.clear();
  boundsMin = boundsMax = Vec3(0.f);
  Touch();
}

std::string Mesh::Check() const {
  const size_t count = positions.size();
  if (normals.size() != count || uvs.size() != count || colors.size() != count)
    return "vertex streams differ in length";
  if (indices.size() % 3 != 0)
    return "index count is not a multiple of 3";
  // In a mesh without vertices even index 0 fails here.
  for (uint32_t index : indices)
    if (index >= count)
      return "index " + std::to_string(index) + " is past the last vertex";
  for (const BlendShape& shape : blendShapes)
    if (shape.deltas.size() != count)
      return "blend shape " + shape.name + " does not cover every vertex";
  return {};
}

// Bounds and version are left alone, so a caller adding several shapes can update them once at the
// end. With a base x of 1 and a target x of 3, the stored offset is 2.
int Mesh::AddBlendShape(std::string name, const std::vector<Vec3>& targetPositions) {
  if (targetPositions.size() != positions.size())
    return -1;
  BlendShape shape{std::move(name), {}};
  shape.deltas.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i)
    shape.deltas[i] = targetPositions[i] - positions[i];
  blendShapes.push_back(std::move(shape));
  return static_cast<int>(blendShapes.size()) - 1;
}

// When names repeat, the first shape added wins.
int Mesh::BlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == name)
      return static_cast<int>(i);
  return -1;
}

// Offsets add up across shapes, so their order does not matter beyond rounding. An offset of 2 at
// weight 25 moves a vertex by 0.5. Every shape needs one offset per vertex, as Check tests.
std::vector<Vec3> Mesh::BlendedPositions(std::span<const float> weights) const {
  std::vector<Vec3> blended = positions;
  const size_t shapes = std::min(weights.size(), blendShapes.size());
  for (size_t s = 0; s < shapes; ++s) {
    const float amount = std::clamp(weights[s], 0.f, 100.f) / 100.f;
    if (amount == 0.f)
      continue;
    const std::vector<Vec3>& deltas = blendShapes[s].deltas;
    for (size_t i = 0; i < blended.size(); ++i)
      blended[i] += deltas[i] * amount;
  }
  return blended;
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    boundsMin = boundsMax = Vec3(0.f);
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  boundsMin = boundsMax = positions.front();
  for (const Vec3& p : positions) {
    boundsMin = glm::min(boundsMin, p);
    boundsMax = glm::max(boundsMax, p);
  }
  // A blend shape may carry vertices outside the base shape; the bounds must hold every pose.
  for (const BlendShape& shape : blendShapes)
    for (size_t i = 0; i < positions.size(); ++i) {
      boundsMin = glm::min(boundsMin, positions[i] + shape.deltas[i]);
      boundsMax = glm::max(boundsMax, positions[i] + shape.deltas[i]);
    }
}

} // namespace eng
