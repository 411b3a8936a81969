#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

// Winding: the camera mirrors z so that x is right, y up and z forward on screen, as in most game
// editors. A face that is counter-clockwise on screen therefore has glm's (right-handed) cross
// product of its edges pointing into the shape, and every shape below is wound that way.

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

void AddVertex(Mesh& mesh, const Vec3& position, const Vec3& normal, const Vec2& uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  mesh.colors.push_back(Color{});
}

// Two triangles over four vertices given counter-clockwise as seen on screen.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A flat disc of `segments` triangles around the y axis at height y, facing up or down.
void AddCap(Mesh& mesh, float radius, float y, int segments, bool up) {
  const uint32_t center = static_cast<uint32_t>(mesh.VertexCount());
  const Vec3 normal(0.f, up ? 1.f : -1.f, 0.f);
  AddVertex(mesh, {0.f, y, 0.f}, normal, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2.f * Pi * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(angle), n = std::sin(angle);
    AddVertex(mesh, {radius * c, y, radius * n}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * n});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t first = center + 1 + static_cast<uint32_t>(s);
    if (up)
      mesh.indices.insert(mesh.indices.end(), {center, first, first + 1});
    else
      mesh.indices.insert(mesh.indices.end(), {center, first + 1, first});
  }
}

// Rows of vertices around the y axis joined into quads; rows go from the top down. Each row gives
// its height, radius and how far its normal leans up (the sphere's latitude).
struct Row {
  float y;
  float radius;
  float normalY; // the y part of the unit normal; the rest points away from the axis
  float v;       // texture height
};

void AddLathe(Mesh& mesh, const std::vector<Row>& rows, int segments) {
  const uint32_t base = static_cast<uint32_t>(mesh.VertexCount());
  const uint32_t stride = static_cast<uint32_t>(segments) + 1;
  for (const Row& row : rows) {
    const float side = std::sqrt(std::max(0.f, 1.f - row.normalY * row.normalY));
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2.f * Pi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(angle), n = std::sin(angle);
      AddVertex(mesh, {row.radius * c, row.y, row.radius * n}, {side * c, row.normalY, side * n},
                {static_cast<float>(s) / static_cast<float>(segments), row.v});
    }
  }
  for (uint32_t r = 0; r + 1 < rows.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t upper = base + r * stride + s;
      const uint32_t lower = upper + stride;
      AddQuad(mesh, lower, lower + 1, upper + 1, upper);
    }
}

Mesh Finish(Mesh mesh) {
  mesh.RecalculateBounds();
  return mesh;
}

} // namespace

Mesh Shapes::Box(const Vec3& size) {
  Mesh mesh;
  const Vec3 half = size * 0.5f;
  struct Face {
    Vec3 normal;
    Vec3 up;
  };
  const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}},   {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                         {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
  for (const Face& face : faces) {
    // Right on screen when looking at the face from outside.
    const Vec3 right = glm::cross(face.normal, face.up);
    const Vec3 center = face.normal * half;
    const Vec3 u = right * half;
    const Vec3 v = face.up * half;
    const uint32_t first = static_cast<uint32_t>(mesh.VertexCount());
    AddVertex(mesh, center - u - v, face.normal, {0, 0});
    AddVertex(mesh, center + u - v, face.normal, {1, 0});
    AddVertex(mesh, center + u + v, face.normal, {1, 1});
    AddVertex(mesh, center - u + v, face.normal, {0, 1});
    AddQuad(mesh, first, first + 1, first + 2, first + 3);
  }
  return Finish(std::move(mesh));
}

Mesh Shapes::Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<Row> rows;
  for (int r = 0; r <= rings; ++r) {
    const float latitude = Pi * static_cast<float>(r) / static_cast<float>(rings);
    const float up = std::cos(latitude);
    rows.push_back({radius * up, radius * std::sin(latitude), up,
                    1.f - static_cast<float>(r) / static_cast<float>(rings)});
  }
  Mesh mesh;
  AddLathe(mesh, rows, segments);
  return Finish(std::move(mesh));
}

Mesh Shapes::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float half = height * 0.5f;
  Mesh mesh;
  AddLathe(mesh, {{half, radius, 0.f, 1.f}, {-half, radius, 0.f, 0.f}}, segments);
  AddCap(mesh, radius, half, segments, true);
  AddCap(mesh, radius, -half, segments, false);
  return Finish(std::move(mesh));
}

Mesh Shapes::Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(1, rings);
  const float straight = std::max(0.f, height * 0.5f - radius); // half the cylinder between the caps
  const float total = 2.f * (straight + radius);
  std::vector<Row> rows;
  auto addRow = [&](float latitude, float center) {
    const float up = std::cos(latitude);
    const float y = center + radius * up;
    rows.push_back({y, radius * std::sin(latitude), up, total > 0.f ? (y + total * 0.5f) / total : 0.f});
  };
  for (int r = 0; r <= rings; ++r)
    addRow(0.5f * Pi * static_cast<float>(r) / static_cast<float>(rings), straight);
  for (int r = 0; r <= rings; ++r)
    addRow(0.5f * Pi + 0.5f * Pi * static_cast<float>(r) / static_cast<float>(rings), -straight);
  Mesh mesh;
  AddLathe(mesh, rows, segments);
  return Finish(std::move(mesh));
}

Mesh Shapes::Cone(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float half = height * 0.5f;
  const float slant = std::sqrt(radius * radius + height * height);
  const float normalUp = slant > 0.f ? radius / slant : 0.f;
  const float normalOut = slant > 0.f ? height / slant : 1.f;
  Mesh mesh;
  // The point gets one vertex per segment so each side keeps its own smooth normal.
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2.f * Pi * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(angle), n = std::sin(angle);
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    AddVertex(mesh, {radius * c, -half, radius * n}, {normalOut * c, normalUp, normalOut * n}, {u, 0.f});
    const float mid = angle + Pi / static_cast<float>(segments);
    AddVertex(mesh, {0.f, half, 0.f}, {normalOut * std::cos(mid), normalUp, normalOut * std::sin(mid)},
              {u, 1.f});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    const uint32_t ring = 2 * s;
    mesh.indices.insert(mesh.indices.end(), {ring, ring + 2, ring + 1});
  }
  AddCap(mesh, radius, -half, segments, false);
  return Finish(std::move(mesh));
}

Mesh Shapes::Quad(const Vec2& size) {
  Mesh mesh;
  const Vec2 half = size * 0.5f;
  const Vec3 normal(0.f, 0.f, -1.f);
  AddVertex(mesh, {-half.x, -half.y, 0.f}, normal, {0, 0});
  AddVertex(mesh, {half.x, -half.y, 0.f}, normal, {1, 0});
  AddVertex(mesh, {half.x, half.y, 0.f}, normal, {1, 1});
  AddVertex(mesh, {-half.x, half.y, 0.f}, normal, {0, 1});
  AddQuad(mesh, 0, 1, 2, 3);
  return Finish(std::move(mesh));
}

Mesh Shapes::Combine(const std::vector<MeshPiece>& pieces) {
  Mesh combined;
  for (const MeshPiece& piece : pieces) {
    if (!piece.mesh)
      continue;
    const Mesh& part = *piece.mesh;
    const uint32_t first = static_cast<uint32_t>(combined.VertexCount());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(piece.transform)));
    // A mirroring transform turns the faces inside out; swapping two corners turns them back.
    const bool mirrored = glm::determinant(glm::mat3(piece.transform)) < 0.f;
    for (size_t i = 0; i < part.VertexCount(); ++i) {
      combined.positions.push_back(Vec3(piece.transform * Vec4(part.positions[i], 1.f)));
      const Vec3 normal = normalMatrix * part.normals[i];
      combined.normals.push_back(glm::length(normal) > 0.f ? glm::normalize(normal) : normal);
      combined.uvs.push_back(part.uvs[i]);
      const Color& c = part.colors[i];
      combined.colors.push_back(
          {c.r * piece.color.r, c.g * piece.color.g, c.b * piece.color.b, c.a * piece.color.a});
    }
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      const uint32_t a = first + part.indices[i], b = first + part.indices[i + 1],
                     c = first + part.indices[i + 2];
      if (mirrored)
        combined.indices.insert(combined.indices.end(), {a, c, b});
      else
        combined.indices.insert(combined.indices.end(), {a, b, c});
    }
  }
  return Finish(std::move(combined));
}

} // namespace eng
