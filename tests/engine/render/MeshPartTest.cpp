// How many triangles a procedural part becomes: round parts left to the engine get segments by
// their width, so the world's small props stay cheap and its large shapes keep their full detail.

#include "engine/render/MeshPart.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

struct DetailCase {
  std::string name;
  MeshPart::Shape shape;
  float width;
  int segments; // as authored: 0 leaves the count to the width
  size_t triangles;
};

class MeshPartDetailTest : public ::testing::TestWithParam<DetailCase> {};

TEST_P(MeshPartDetailTest, TrianglesFollowTheWidthUnlessTheDataSetsSegments) {
  const DetailCase& c = GetParam();
  MeshPart part;
  part.shape = c.shape;
  part.size = {c.width, c.width * 2.f, c.width};
  part.segments = c.segments;
  const Mesh mesh = part.Build();
  EXPECT_EQ(mesh.Check(), "");
  EXPECT_EQ(mesh.TriangleCount(), c.triangles);
}

// A sphere of n segments has 2n × (2n / 3) triangles; a capsule 2n × (2 × rings + 1) with n / 3
// rings a half; a cylinder 4n; a cone 2n.
INSTANTIATE_TEST_SUITE_P(
    Parts, MeshPartDetailTest,
    ::testing::Values(
        DetailCase{"FlowerSphereGetsTheFewestSegments", MeshPart::Shape::Sphere, 2.2f, 0, 2 * 8 * 5},
        DetailCase{"BushSphereGetsTwelve", MeshPart::Shape::Sphere, 10.f, 0, 2 * 12 * 8},
        DetailCase{"WideSphereKeepsTheFullCount", MeshPart::Shape::Sphere, 40.f, 0, 2 * 24 * 16},
        DetailCase{"HillNeverPassesTheFullCount", MeshPart::Shape::Sphere, 300.f, 0, 2 * 24 * 16},
        DetailCase{"AuthoredSegmentsWin", MeshPart::Shape::Sphere, 300.f, 10, 2 * 10 * 6},
        DetailCase{"ThinCactusCapsule", MeshPart::Shape::Capsule, 3.f, 0, 2 * 8 * 5},
        DetailCase{"TrunkCylinder", MeshPart::Shape::Cylinder, 3.f, 0, 4 * 8},
        DetailCase{"PineCone", MeshPart::Shape::Cone, 22.5f, 0, 2 * 18},
        DetailCase{"ZeroWidthStillMakesAShape", MeshPart::Shape::Sphere, 0.f, 0, 2 * 8 * 5},
        DetailCase{"BoxesHaveNoSegments", MeshPart::Shape::Box, 2.2f, 0, 12}),
    [](const auto& info) { return info.param.name; });

struct FarCase {
  std::string name;
  float width;
  int segments;
  float pixelsPerUnit;
  size_t triangles;
};

class MeshPartFarTest : public ::testing::TestWithParam<FarCase> {};

TEST_P(MeshPartFarTest, FarCopiesKeepTheOutlineWithinAPixel) {
  const FarCase& c = GetParam();
  MeshPart part;
  part.shape = MeshPart::Shape::Sphere;
  part.size = Vec3(c.width);
  part.segments = c.segments;
  const Mesh mesh = part.BuildFor(c.pixelsPerUnit);
  EXPECT_EQ(mesh.Check(), "");
  EXPECT_EQ(mesh.TriangleCount(), c.triangles);
}

// Segments n = ⌈π √(r × pixels per unit / 2)⌉, at least 4 and at most what Build gives.
INSTANTIATE_TEST_SUITE_P(
    Spheres, MeshPartFarTest,
    ::testing::Values(FarCase{"FarFlowerIsSixteenTriangles", 2.2f, 0, 0.5f, 2 * 4 * 2},
                      FarCase{"BushAtOnePixelAUnit", 10.f, 0, 1.f, 2 * 5 * 3},
                      FarCase{"HillFarAwayKeepsMostSegments", 300.f, 0, 0.5f, 2 * 20 * 13},
                      FarCase{"HillAtAPixelAUnitNeedsEverySegment", 300.f, 0, 1.f, 2 * 24 * 16},
                      FarCase{"NeverFinerThanTheAuthoredCount", 300.f, 10, 100.f, 2 * 10 * 6},
                      FarCase{"NearViewIsTheFullPart", 10.f, 0, 1000.f, 2 * 12 * 8}),
    [](const auto& info) { return info.param.name; });

} // namespace
