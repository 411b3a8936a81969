// Procedural meshes: how many vertices and triangles each shape makes, that its normals are unit
// length and agree with the way its faces wind, and that combining places and tints the pieces.

#include "engine/render/Shapes.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace eng;

namespace {

struct ShapeCase {
  std::string name;
  std::function<Mesh()> build;
  size_t vertices;
  size_t triangles;
  Vec3 size; // expected extent of the bounds
};

// Every shape in one table: segments and rings are small so the counts can be worked out by hand.
std::vector<ShapeCase> ShapeCases() {
  return {
      {"box",
       [] {
         return Shapes::Box({2, 4, 6});
       },
       24,
       12,
       {2, 4, 6}},
      // (segments + 1) × (rings + 1) vertices; two triangles per cell, the pole cells included.
      {"sphere", [] { return Shapes::Sphere(1.f, 8, 4); }, 9 * 5, 8 * 4 * 2, {2, 2, 2}},
      // Side: 2 rows of 9; each cap: a centre and 9 rim vertices.
      {"cylinder", [] { return Shapes::Cylinder(0.5f, 3.f, 8); }, 18 + 2 * 10, 16 + 2 * 8, {1, 3, 1}},
      // Two hemispheres of rings + 1 rows each.
      {"capsule", [] { return Shapes::Capsule(0.5f, 3.f, 8, 2); }, 6 * 9, 5 * 8 * 2, {1, 3, 1}},
      // A rim and a point vertex per segment boundary, plus the base cap.
      {"cone", [] { return Shapes::Cone(1.f, 2.f, 8); }, 18 + 10, 8 + 8, {2, 2, 2}},
      {"quad",
       [] {
         return Shapes::Quad({3, 2});
       },
       4,
       2,
       {3, 2, 0}},
  };
}

class ShapesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapesTest, CountsBoundsAndStreams) {
  const ShapeCase& shape = GetParam();
  const Mesh mesh = shape.build();
  EXPECT_EQ(mesh.Check(), "");
  EXPECT_EQ(mesh.VertexCount(), shape.vertices);
  EXPECT_EQ(mesh.TriangleCount(), shape.triangles);
  const Vec3 extent = mesh.BoundsMax() - mesh.BoundsMin();
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(extent[axis], shape.size[axis], 1e-4f) << "axis " << axis;
  EXPECT_NEAR(glm::length(mesh.BoundsCenter()), 0.f, 1e-4f);
}

TEST_P(ShapesTest, NormalsAreUnitAndFacesWindTowardTheirNormals) {
  const Mesh mesh = GetParam().build();
  for (const Vec3& normal : mesh.normals)
    EXPECT_NEAR(glm::length(normal), 1.f, 1e-4f);
  // The camera mirrors z, so a face that is counter-clockwise on screen has its right-handed
  // edge cross product pointing into the shape, against its vertex normals.
  int checked = 0;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const uint32_t a = mesh.indices[3 * t], b = mesh.indices[3 * t + 1], c = mesh.indices[3 * t + 2];
    const Vec3 cross =
        glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (glm::length(cross) < 1e-6f)
      continue; // the sphere's pole cells have a collapsed corner
    const Vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    EXPECT_LT(glm::dot(cross, normal), 0.f) << "triangle " << t;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapesTest, ::testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ShapeDetails, RoundAndBoxShapesHaveOutwardNormals) {
  for (const ShapeCase& shape : ShapeCases()) {
    if (shape.name == "quad")
      continue; // flat: its normal is fixed at -z, checked below
    const Mesh mesh = shape.build();
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
      if (glm::length(mesh.positions[i]) > 1e-4f) {
        EXPECT_GE(glm::dot(mesh.positions[i], mesh.normals[i]), -1e-4f) << shape.name << " vertex " << i;
      }
    }
  }
}

TEST(ShapeDetails, SphereVerticesLieOnItsRadius) {
  const Mesh mesh = Shapes::Sphere(2.5f, 12, 6);
  for (const Vec3& p : mesh.positions)
    EXPECT_NEAR(glm::length(p), 2.5f, 1e-4f);
}

TEST(ShapeDetails, QuadFacesACameraLookingAlongZ) {
  const Mesh quad = Shapes::Quad({1, 1});
  for (const Vec3& normal : quad.normals)
    EXPECT_EQ(normal, Vec3(0, 0, -1));
  // Bottom left of the picture at the bottom left of the quad, v up.
  EXPECT_EQ(quad.uvs[0], Vec2(0, 0));
  EXPECT_LT(quad.positions[0].x, 0.f);
  EXPECT_LT(quad.positions[0].y, 0.f);
}

TEST(ShapeDetails, CapsuleIsNeverShorterThanItsTwoCaps) {
  const Mesh mesh = Shapes::Capsule(1.f, 0.5f, 8, 2);
  EXPECT_NEAR(mesh.BoundsMax().y - mesh.BoundsMin().y, 2.f, 1e-4f);
}

TEST(CombineShapes, PlacesTintsAndRenumbersEveryPiece) {
  const Mesh box = Shapes::Box({1, 1, 1});
  const Mesh cone = Shapes::Cone(0.5f, 1.f, 6);
  const Mat4 up = glm::translate(Mat4(1.f), Vec3(0, 2, 0));
  const Color green{0.f, 1.f, 0.f, 1.f};
  const Mesh combined = Shapes::Combine({{&box, Mat4(1.f), Color{}}, {&cone, up, green}});
  EXPECT_EQ(combined.Check(), "");
  EXPECT_EQ(combined.VertexCount(), box.VertexCount() + cone.VertexCount());
  EXPECT_EQ(combined.TriangleCount(), box.TriangleCount() + cone.TriangleCount());
  // The cone's vertices come after the box's, moved up and green; its indices point at them.
  const size_t first = box.VertexCount();
  EXPECT_EQ(combined.positions[first], cone.positions[0] + Vec3(0, 2, 0));
  EXPECT_EQ(combined.colors[first], green);
  EXPECT_EQ(combined.colors[0], Color{});
  EXPECT_EQ(combined.indices[box.indices.size()], first + cone.indices[0]);
  EXPECT_NEAR(combined.BoundsMax().y, 2.5f, 1e-5f);
}

TEST(CombineShapes, MirroredPieceKeepsItsFacesOutward) {
  const Mesh box = Shapes::Box({1, 1, 1});
  const Mesh mirrored = Shapes::Combine({{&box, glm::scale(Mat4(1.f), Vec3(-1, 1, 1)), Color{}}});
  for (size_t t = 0; t < mirrored.TriangleCount(); ++t) {
    const uint32_t a = mirrored.indices[3 * t], b = mirrored.indices[3 * t + 1],
                   c = mirrored.indices[3 * t + 2];
    const Vec3 cross = glm::cross(mirrored.positions[b] - mirrored.positions[a],
                                  mirrored.positions[c] - mirrored.positions[a]);
    EXPECT_LT(glm::dot(cross, mirrored.normals[a]), 0.f) << "triangle " << t;
  }
}

TEST(MeshBlendShapes, WeightsLerpBetweenBaseAndTargetAndClamp) {
  Mesh mesh = Shapes::Quad({2, 2});
  std::vector<Vec3> target = mesh.positions;
  for (Vec3& p : target)
    p += Vec3(0, 0, 4);
  ASSERT_EQ(mesh.AddBlendShape("Push", target), 0);
  EXPECT_EQ(mesh.AddBlendShape("Short", {Vec3(0)}), -1) << "a target must cover every vertex";
  EXPECT_EQ(mesh.BlendShapeIndex("Push"), 0);
  EXPECT_EQ(mesh.BlendShapeIndex("Missing"), -1);
  struct Case {
    float weight;
    float z;
  };
  for (const Case& c : {Case{0, 0}, Case{25, 1}, Case{50, 2}, Case{100, 4}, Case{150, 4}, Case{-20, 0}}) {
    const float weights[] = {c.weight};
    const std::vector<Vec3> blended = mesh.BlendedPositions(weights);
    for (size_t i = 0; i < blended.size(); ++i) {
      EXPECT_NEAR(blended[i].z, c.z, 1e-5f) << "weight " << c.weight;
      EXPECT_EQ(Vec2(blended[i]), Vec2(mesh.positions[i]));
    }
  }
  EXPECT_EQ(mesh.BlendedPositions({}), mesh.positions) << "missing weights count as 0";
}

TEST(MeshBlendShapes, TwoShapesAddUp) {
  Mesh mesh = Shapes::Box({1, 1, 1});
  std::vector<Vec3> up = mesh.positions, out = mesh.positions;
  for (Vec3& p : up)
    p.y += 1.f;
  for (Vec3& p : out)
    p.x += 2.f;
  mesh.AddBlendShape("Up", up);
  mesh.AddBlendShape("Out", out);
  const float weights[] = {100.f, 50.f};
  const std::vector<Vec3> blended = mesh.BlendedPositions(weights);
  EXPECT_NEAR(blended[0].y - mesh.positions[0].y, 1.f, 1e-5f);
  EXPECT_NEAR(blended[0].x - mesh.positions[0].x, 1.f, 1e-5f);
  mesh.RecalculateBounds();
  EXPECT_NEAR(mesh.BoundsMax().x, 2.5f, 1e-5f) << "bounds hold every pose of the shapes";
}

TEST(MeshCheck, NamesWhatIsBroken) {
  Mesh mesh = Shapes::Quad({1, 1});
  mesh.indices.push_back(7);
  mesh.indices.push_back(0);
  mesh.indices.push_back(1);
  EXPECT_EQ(mesh.Check(), "index 7 is past the last vertex");
  mesh = Shapes::Quad({1, 1});
  mesh.uvs.pop_back();
  EXPECT_EQ(mesh.Check(), "vertex streams differ in length");
}

TEST(MeshIdentity, CopiesGetTheirOwnIdAndAssignmentBumpsTheVersion) {
  Mesh a = Shapes::Box({1, 1, 1});
  Mesh b = a;
  EXPECT_NE(a.Id(), b.Id());
  const uint64_t before = b.Version();
  b = Shapes::Quad({1, 1});
  EXPECT_GT(b.Version(), before);
}

TEST(MeshIdentity, AMoveHandsOverTheStreamsAndLeavesTheSourceEmptyUnderANewId) {
  Mesh source = Shapes::Box({1, 1, 1});
  const uint64_t id = source.Id();
  const size_t vertices = source.VertexCount();
  Mesh moved = std::move(source);
  EXPECT_EQ(moved.Id(), id);
  EXPECT_EQ(moved.VertexCount(), vertices);
  EXPECT_EQ(moved.Check(), "");
  // What the moved-from meshes read as is the point here.
  // NOLINTBEGIN(bugprone-use-after-move)
  EXPECT_NE(source.Id(), id) << "an emptied mesh must not share the renderer's cache entry";
  EXPECT_EQ(source.VertexCount(), 0u);

  Mesh target = Shapes::Quad({1, 1});
  const uint64_t targetId = target.Id();
  const uint64_t before = target.Version();
  target = std::move(moved);
  EXPECT_EQ(target.Id(), targetId) << "an assigned mesh keeps its own id";
  EXPECT_GT(target.Version(), before);
  EXPECT_EQ(target.VertexCount(), vertices);
  EXPECT_EQ(moved.VertexCount(), 0u);
  // NOLINTEND(bugprone-use-after-move)
}

} // namespace
