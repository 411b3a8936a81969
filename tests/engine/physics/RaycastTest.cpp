// Ray casts: layer masks, zones, what a hit says, and that a ray sees the world as code left it this
// frame, before any physics step has run.

#include "PhysicsTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>

#include <string>

using namespace eng;
using namespace physicstest;

namespace {

void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::string HitName(const std::optional<RaycastHit>& hit) {
  return hit ? hit->collider->Owner().Name() : "nothing";
}

struct MaskCase {
  uint32_t mask;
  bool includeZones;
  float maxDistance;
  const char* expected; // object name, or "nothing"
  float distance;
};

void PrintTo(const MaskCase& c, std::ostream* out) {
  *out << "mask " << std::hex << c.mask << std::dec << (c.includeZones ? " with zones" : "") << ", up to "
       << c.maxDistance;
}

class RaycastMaskTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

// Along +x from the origin: a solid on layer 1 at 2 m, a zone on layer 2 at 4 m, a solid on
// layer 3 at 6 m. Each is a unit cube, so the near face is half a metre closer.
TEST_P(RaycastMaskTest, FindsTheNearestColliderOnTheMasksLayers) {
  MakeBlock("Near", {2, 0, 0}, Vec3(1.f))->GetComponent<Collider>()->SetLayer(1);
  auto* zone = MakeBlock("Zone", {4, 0, 0}, Vec3(1.f))->GetComponent<Collider>();
  zone->SetLayer(2);
  zone->SetTrigger(true);
  MakeBlock("Far", {6, 0, 0}, Vec3(1.f))->GetComponent<Collider>()->SetLayer(3);

  const MaskCase& param = GetParam();
  const auto hit = Physics::Raycast({0, 0, 0}, {3, 0, 0}, param.maxDistance, param.mask, param.includeZones);
  ASSERT_EQ(HitName(hit), param.expected);
  if (hit) {
    EXPECT_NEAR(hit->distance, param.distance, 1e-4f);
  }
}

constexpr uint32_t Bit(int layer) { return Physics::LayerBit(layer); }

INSTANTIATE_TEST_SUITE_P(Physics, RaycastMaskTest,
                         ::testing::Values(MaskCase{Physics::AllLayers, false, 100, "Near", 1.5f},
                                           MaskCase{Bit(1), false, 100, "Near", 1.5f},
                                           MaskCase{Bit(2), false, 100, "nothing", 0},
                                           MaskCase{Bit(2), true, 100, "Zone", 3.5f},
                                           MaskCase{Bit(2) | Bit(3), false, 100, "Far", 5.5f},
                                           MaskCase{Bit(2) | Bit(3), true, 100, "Zone", 3.5f},
                                           MaskCase{Physics::AllLayers & ~Bit(1), true, 100, "Zone", 3.5f},
                                           MaskCase{Bit(0), true, 100, "nothing", 0},
                                           MaskCase{Bit(31), true, 100, "nothing", 0},
                                           MaskCase{Physics::AllLayers, false, 1.6f, "Near", 1.5f},
                                           MaskCase{Physics::AllLayers, false, 1.4f, "nothing", 0},
                                           MaskCase{Bit(3), false, 5.f, "nothing", 0}),
                         [](const ::testing::TestParamInfo<MaskCase>& info) {
                           const MaskCase& c = info.param;
                           char mask[16];
                           std::snprintf(mask, sizeof mask, "%X", static_cast<unsigned>(c.mask));
                           return std::string("Mask") + mask + (c.includeZones ? "WithZones" : "") +
                                  "Within" + std::to_string(std::lround(c.maxDistance * 10)) + "Finds" +
                                  c.expected;
                         });

TEST_F(PhysicsTest, AHitGivesThePointNormalAndDistanceOnTheSurface) {
  MakeBall("Ball", {0, 5, 0}, 1.f)->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* crate = MakeBlock("Crate", {10, 0, 0}, {2, 2, 2});
  crate->GetTransform().SetEulerAngles({0, 0, 45});

  auto up = Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100);
  ASSERT_EQ(HitName(up), "Ball");
  ExpectVecNear(up->point, {0, 4, 0}, 2e-3f);
  ExpectVecNear(up->normal, {0, -1, 0}, 2e-3f);
  EXPECT_NEAR(up->distance, 4.f, 2e-3f);

  auto side = Physics::Raycast({-5, 5, 0}, {2, 0, 0}, 100);
  ASSERT_EQ(HitName(side), "Ball");
  ExpectVecNear(side->point, {-1, 5, 0}, 2e-3f);
  ExpectVecNear(side->normal, {-1, 0, 0}, 2e-3f);

  // The crate stands on a corner: its left corner is √2 from its centre.
  auto corner = Physics::Raycast({0, 1, 0}, {1, 0, 0}, 100);
  ASSERT_EQ(HitName(corner), "Crate");
  EXPECT_NEAR(corner->point.x, 10.f - std::sqrt(2.f) + 1.f, 1e-3f);
  ExpectVecNear(corner->normal, glm::normalize(Vec3(-1, 1, 0)), 1e-3f);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100)); // no direction
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, 0.f)); // no length
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 1, 0}, 100)); // starts inside the ball
}

TEST_F(PhysicsTest, ARaySeesTheWorldAsCodeLeftItThisFrame) {
  GameObject* crate = MakeBlock("Crate", {5, 0, 0}, Vec3(1.f));
  EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100)), "Crate"); // before any step

  crate->GetTransform().SetPosition({3, 0, 0});
  auto moved = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->distance, 2.5f, 1e-4f);

  crate->GetTransform().SetLocalScale({3, 1, 1});
  auto grown = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(grown);
  EXPECT_NEAR(grown->distance, 1.5f, 1e-4f);

  crate->GetComponent<BoxCollider>()->SetCenter({1, 0, 0}); // a local unit: 3 m at this scale
  auto shifted = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(shifted);
  EXPECT_NEAR(shifted->distance, 4.5f, 1e-4f);

  Engine::DestroyImmediate(crate);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100));
}

// What code changes above a collider (a parent moved or stretched, a body teleported) reaches the
// ray too. Each case casts down the y axis from y = 10 at a unit cube that code then moves.
struct ParentChangeCase {
  const char* name;
  bool onBody;    // the cube hangs under a body (as a solid, or as a zone) instead of scenery
  bool zone;      // the cube is a zone
  float expected; // the distance to the cube's top after the change
};

void PrintTo(const ParentChangeCase& c, std::ostream* out) { *out << c.name; }

class ParentChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ParentChangeCase> {};

TEST_P(ParentChangeTest, ARaySeesWhatCodeDidToTheParent) {
  const ParentChangeCase& c = GetParam();
  GameObject* parent = Engine::CreateObject("Parent");
  GameObject* cube = MakeBlock("Cube", {0, 0, 0}, Vec3(1.f));
  cube->GetTransform().SetParent(&parent->GetTransform(), false);
  cube->GetComponent<BoxCollider>()->SetTrigger(c.zone);
  if (c.onBody)
    parent->AddComponent<Rigidbody>()->SetUseGravity(false);
  const auto before = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, Physics::AllLayers, true);
  ASSERT_TRUE(before);
  EXPECT_NEAR(before->distance, 9.5f, 1e-4f);

  if (std::string(c.name).starts_with("stretched"))
    parent->GetTransform().SetLocalScale({1, 3, 1});
  else
    parent->GetTransform().SetPosition({0, 4, 0});
  const auto after = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, Physics::AllLayers, true);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->collider->Owner().Name(), "Cube");
  EXPECT_NEAR(after->distance, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParentChangeTest,
                         ::testing::Values(ParentChangeCase{"moved scenery", false, false, 5.5f},
                                           ParentChangeCase{"stretched scenery", false, false, 8.5f},
                                           ParentChangeCase{"moved zone scenery", false, true, 5.5f},
                                           ParentChangeCase{"moved body, solid", true, false, 5.5f},
                                           ParentChangeCase{"moved body, zone", true, true, 5.5f}));

// A collider on a turned, stretched child of a body sits and is sized as the child's matrix says.
TEST_F(PhysicsTest, AColliderOnATurnedStretchedChildOfABodySitsWhereItsMatrixSays) {
  GameObject* carrier = Engine::CreateObject("Carrier");
  carrier->GetTransform().SetPosition({0, 1, 0});
  GameObject* arm = MakeBlock("Arm", {0, 0, 0}, Vec3(1.f));
  arm->GetTransform().SetParent(&carrier->GetTransform(), false);
  arm->GetTransform().SetLocalEulerAngles({0, 0, 90});
  arm->GetTransform().SetLocalScale({2, 1, 1});
  arm->GetComponent<BoxCollider>()->SetCenter({1, 0, 0});
  carrier->AddComponent<Rigidbody>()->SetUseGravity(false);

  // The centre (1, 0, 0) stretched to (2, 0, 0) and turned a quarter: 2 m above the carrier; the
  // cube's long side now stands upright, so its top is 1 m above its centre.
  const Vec3 centre = arm->GetTransform().TransformPoint({1, 0, 0});
  ExpectVecNear(centre, {0, 3, 0}, 1e-5f);
  const auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 6.f, 1e-4f);
  const auto side = Physics::Raycast({-10, 3, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->distance, 9.5f, 1e-4f);
}

TEST_F(PhysicsTest, ARayFindsTheColliderOfABodyItHitsAndPassesBodiesThatDetectNothing) {
  GameObject* dumbbell = Engine::CreateObject("Dumbbell");
  auto* left = dumbbell->AddComponent<SphereCollider>();
  left->SetCenter({-2, 0, 0});
  auto* right = dumbbell->AddComponent<SphereCollider>();
  right->SetCenter({2, 0, 0});
  right->SetLayer(4);
  auto* body = dumbbell->AddComponent<Rigidbody>();
  body->SetUseGravity(false);

  auto fromLeft = Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(fromLeft);
  EXPECT_EQ(fromLeft->collider, left);
  auto fromRight = Physics::Raycast({10, 0, 0}, {-1, 0, 0}, 100);
  ASSERT_TRUE(fromRight);
  EXPECT_EQ(fromRight->collider, right);
  auto layerFour = Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 100, Physics::LayerBit(4));
  ASSERT_TRUE(layerFour);
  EXPECT_EQ(layerFour->collider, right);

  body->SetDetectCollisions(false);
  EXPECT_FALSE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 100));
}

TEST_F(PhysicsTest, SetLayerPutsAnObjectsCollidersOnOneLayer) {
  GameObject* root = MakeBlock("Root", {2, 0, 0}, Vec3(1.f));
  GameObject* child = MakeBlock("Child", {4, 0, 0}, Vec3(1.f));
  child->GetTransform().SetParent(&root->GetTransform());
  child->SetActive(false);

  Physics::SetLayer(*root, 7);
  EXPECT_EQ(root->GetComponent<Collider>()->Layer(), 7);
  EXPECT_EQ(child->GetComponent<Collider>()->Layer(), 0);
  Physics::SetLayer(*root, 9, true);
  EXPECT_EQ(root->GetComponent<Collider>()->Layer(), 9);
  EXPECT_EQ(child->GetComponent<Collider>()->Layer(), 9); // inactive ones too
  EXPECT_EQ(HitName(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, Physics::LayerBit(9))), "Root");
}

} // namespace
