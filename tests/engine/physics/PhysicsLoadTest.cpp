// The physics components read from scene documents: every field lands where it should, and a bad
// value stops the load naming the field.

#include "PhysicsTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Loader.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>

using namespace eng;
using namespace physicstest;
using ::testing::HasSubstr;

namespace {

// Splices the text between the brackets of the components array, so callers pass comma-separated
// JSON objects with no outer brackets. The fixed name and position matter: tests look for "Slime"
// in errors and aim a ray at x = 1.
std::string SceneWith(const std::string& components) {
  return R"({"objects": [{"name": "Slime", "position": [1, 2, 0], "components": [)" + components + "]}]}";
}

TEST_F(PhysicsTest, EveryFieldOfTheComponentsLoadsFromAScene) {
  enginetest::TempFolder folder;
  folder.Write("Scenes/Slimes.json", SceneWith(R"(
    {"type": "SphereCollider", "radius": 0.75, "center": [0, 0.25, 0], "layer": 5,
     "material": {"bounciness": 0.9, "friction": 0.1}},
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 1]},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 0, "enabled": false},
    {"type": "Rigidbody", "mass": 2.5, "useGravity": false, "isKinematic": false, "detectCollisions": true,
     "drag": 0.5, "angularDrag": 0.1, "freezeRotation": true, "freezePositionX": false, "freezePositionY": true})"));
  // The root has to point at the temporary folder before the load, because the scene name "Slimes"
  // is resolved to Scenes/Slimes.json beneath it.
  Resources::SetRoot(folder.Path());
  ASSERT_TRUE(Engine::LoadSceneNow("Slimes"));
  GameObject* slime = Engine::Find("Slime");
  ASSERT_TRUE(slime);

  auto* sphere = slime->GetComponent<SphereCollider>();
  EXPECT_EQ(sphere->Radius(), 0.75f);
  EXPECT_EQ(sphere->Center(), Vec3(0, 0.25f, 0));
  EXPECT_EQ(sphere->Layer(), 5);
  EXPECT_EQ(sphere->Material().bounciness, 0.9f);
  EXPECT_EQ(sphere->Material().friction, 0.1f);
  EXPECT_FALSE(sphere->IsTrigger());
  auto* box = slime->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->IsTrigger());
  EXPECT_EQ(box->Size(), Vec3(2, 1, 1));
  auto* capsule = slime->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->Radius(), 0.3f);
  EXPECT_EQ(capsule->Height(), 1.5f);
  // The document gives the direction as a number, and 0 stands for the X axis.
  EXPECT_EQ(capsule->Axis(), CapsuleCollider::Direction::X);
  EXPECT_FALSE(capsule->Enabled());
  auto* body = slime->GetComponent<Rigidbody>();
  EXPECT_EQ(body->Mass(), 2.5f);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->DetectCollisions());
  EXPECT_EQ(body->Drag(), 0.5f);
  EXPECT_EQ(body->AngularDrag(), 0.1f);
  EXPECT_TRUE(body->FreezeRotation());
  EXPECT_FALSE(body->FreezePositionX());
  EXPECT_TRUE(body->FreezePositionY());

  // And they are live: the switched-off capsule is not simulated, the mass divides an impulse.
  EXPECT_EQ(Physics::ColliderCount(), 2);
  // The two colliders counted are the sphere and the box; being a trigger does not take the box
  // out of the simulation.
  EXPECT_EQ(Physics::BodyCount(), 1);
  // The impulse shows up in the velocity without stepping a frame: 5 / 2.5 gives 2 along x, while
  // the frozen y axis stays at 0 instead of also reaching 2.
  body->AddImpulse({5, 5, 0});
  EXPECT_EQ(body->Velocity(), Vec3(2, 0, 0));
  // The ray drops from y = 10 through the object's x, and the mask admits just layer 5, the
  // sphere's. The sphere's centre is at 2 + 0.25, so its top, where the ray lands, is at 2.25 +
  // 0.75 = 3. A lost centre offset or radius would move that point.
  auto hit = Physics::Raycast({1, 10, 0}, {0, -1, 0}, 100, Physics::LayerBit(5));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2.25f + 0.75f, 1e-3f);
}

struct BadField {
  const char* component;
  const char* message; // a piece of the load error
};

// GoogleTest finds this by argument-dependent lookup and prints the JSON of a failing case instead
// of its raw bytes.
void PrintTo(const BadField& c, std::ostream* out) { *out << c.component; }

// WithParamInterface adds just the parameter, since PhysicsTest already brings the test base class
// along with its set-up and its check for an empty simulation.
class PhysicsLoadErrorTest : public PhysicsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(PhysicsLoadErrorTest, ABadValueStopsTheLoadNamingTheField) {
  enginetest::TempFolder folder;
  folder.Write("Scenes/Bad.json", SceneWith(GetParam().component));
  Resources::SetRoot(folder.Path());
  // Starts empty, so a load that wrongly succeeds without reporting anything fails both substring
  // checks below.
  std::string error;
  Loader::BuildScene("Bad", error);
  EXPECT_THAT(error, HasSubstr("Slime"));
  EXPECT_THAT(error, HasSubstr(GetParam().message));
  // A failed load must leave nothing half-built in the simulation either.
  EXPECT_EQ(Physics::ColliderCount(), 0);
  EXPECT_EQ(Physics::BodyCount(), 0);
}

// Layers 32 and -1 sit just outside the 0 to 31 range of a 32-bit mask. The material case expects
// the unknown key itself in the message, not a component and field.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsLoadErrorTest,
    ::testing::Values(BadField{R"({"type": "SphereCollider", "layer": 32})", "SphereCollider.layer"},
                      BadField{R"({"type": "BoxCollider", "layer": -1})", "BoxCollider.layer"},
                      BadField{R"({"type": "CapsuleCollider", "direction": 3})", "CapsuleCollider.direction"},
                      BadField{R"({"type": "Rigidbody", "mass": 0})", "Rigidbody.mass"},
                      BadField{R"({"type": "Rigidbody", "drag": -1})", "Rigidbody.drag"},
                      BadField{R"({"type": "BoxCollider", "material": {"bounce": 1}})", "bounce"},
                      BadField{R"({"type": "BoxCollider", "size": [1, 1]})", "BoxCollider.size"},
                      BadField{R"({"type": "Rigidbody", "isKinematic": 1})", "Rigidbody.isKinematic"}),
    [](const ::testing::TestParamInfo<BadField>& info) {
      // Test names may hold only letters, digits and underscores, so "Rigidbody.mass" becomes
      // "Rigidbody_mass". They must also be unique, so two cases cannot share the same message.
      std::string name = info.param.message;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

} // namespace
