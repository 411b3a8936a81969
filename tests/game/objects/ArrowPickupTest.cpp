/*
 * Drives the shipped arrow pickup through zone contacts and checks what it announces, what it
 * leaves on the arrow and when it goes. Most tests hand a collider straight to OnZoneEnter, so the
 * contact needs no physics; one flies a real body through the zone. The fixture listens to the
 * pickup's class-wide event before a test begins and gathers the quantities in one list, which
 * tells both how often and how much was collected. The pickup goes during an engine step, so tests
 * keep a Ref to its object and read it after stepping.
 */
#include "../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/flight/Arrow.h"
#include "game/objects/ArrowResourceInEarth.h"

#include <vector>

namespace {

constexpr const char* PickupTemplate = "Game/Pickups/ArrowPickup";
constexpr const char* EffectTemplate = "Game/Pickups/ArrowPickupEffect";

class ArrowPickupTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    // The event belongs to the class, not to one pickup, so it can be subscribed to before a
    // pickup exists. The callback captures this and must not outlive the fixture.
    listening = ZK_ArrowResourceInEarth::OnPickedEvent().Subscribe(
        [this](int quantity) { shown.push_back(quantity); });
  }

  void TearDown() override {
    // Cancelled ahead of the base teardown, so nothing raised while the world is cleared can still
    // append to shown.
    listening.Cancel();
    GameTest::TearDown();
  }

  eng::Subscription listening;

  // The shipped pickup, placed and turned about z.
  ZK_ArrowResourceInEarth* MakePickup() {
    eng::GameObject* pickup = eng::Loader::Instantiate(PickupTemplate);
    // Null is passed on because gtest's ASSERT macros cannot be used in a function that returns a
    // value; the calling test asserts instead.
    if (!pickup)
      return nullptr;
    pickup->GetTransform().SetLocalPosition({400.f, 250.f, 0.f});
    // An angle other than zero lets the burst test tell the pickup's rotation from that of the
    // arrow, which is never turned.
    pickup->GetTransform().SetLocalEulerAngles({0.f, 0.f, 40.f});
    return pickup->GetComponent<ZK_ArrowResourceInEarth>();
  }

  // An arrow whose collider sits on a grandchild (the tip of its model), away from the arrow's origin.
  eng::SphereCollider* MakeArrowTip(eng::GameObject*& arrow) {
    arrow = eng::Engine::CreateObject("Arrow");
    arrow->AddComponent<ZK_Arrow>();
    arrow->GetTransform().SetLocalPosition({380.f, 240.f, 0.f});
    eng::GameObject* model = eng::Engine::CreateObject("Model");
    model->GetTransform().SetParent(&arrow->GetTransform(), false);
    eng::GameObject* tip = eng::Engine::CreateObject("Tip");
    tip->GetTransform().SetParent(&model->GetTransform(), false);
    // A burst placed at the model's origin instead of the collider would be off by 12 and 3 units,
    // far over the 1e-3 tolerance.
    tip->GetTransform().SetLocalPosition({12.f, 3.f, 0.f});
    return tip->AddComponent<eng::SphereCollider>();
  }

  // Searches direct children only, so a hit also proves that the burst hangs on the arrow's root
  // and not on its tip. Null means no burst.
  static eng::GameObject* EffectOn(eng::GameObject& arrow) {
    for (eng::Transform* child : arrow.GetTransform().Children())
      if (child->Owner().Name() == "ArrowPickupEffect")
        return &child->Owner();
    return nullptr;
  }

  std::vector<int> shown;
};

void ExpectNear(const eng::Vec3& a, const eng::Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(ArrowPickupTest, TheShippedPickupIsAZone) {
  ZK_ArrowResourceInEarth* pickup = MakePickup();
  ASSERT_NE(pickup, nullptr);
  const eng::SphereCollider* zone = pickup->Owner().GetComponent<eng::SphereCollider>();
  ASSERT_NE(zone, nullptr);
  // A solid collider would stop the arrow; a trigger reports the overlap and lets it fly on.
  EXPECT_TRUE(zone->IsTrigger());
  EXPECT_GT(zone->Radius(), 5.f);
}

TEST_F(ArrowPickupTest, AnArrowEnteringMakesTheBurstOnItAndCollectsOneArrow) {
  ZK_ArrowResourceInEarth* pickup = MakePickup();
  ASSERT_NE(pickup, nullptr);
  // The step below destroys the object. A Ref then tests false, where a raw pointer would dangle.
  eng::Ref<eng::GameObject> pickupObject = &pickup->Owner();
  eng::GameObject* arrow = nullptr;
  eng::SphereCollider* tip = MakeArrowTip(arrow);

  eng::GameObject* reference = eng::Loader::Instantiate(EffectTemplate);
  ASSERT_NE(reference, nullptr);
  // The scale is read from a throwaway instance, so the expectation follows the shipped effect
  // instead of a copied number.
  const eng::Vec3 templateScale = reference->GetTransform().LocalScale();
  eng::Engine::DestroyImmediate(reference);

  pickup->OnZoneEnter(*tip);
  pickup->OnZoneEnter(*tip); // a second collider of the arrow in the same step collects nothing more
  // One entry of value 1: a second collection would give {1, 1}, and a double payment {2}.
  EXPECT_EQ(shown, std::vector<int>{1});
  eng::GameObject* effect = EffectOn(*arrow);
  ASSERT_NE(effect, nullptr) << "the burst rides with the arrow";
  // The two children are the model and the burst; a burst for the second contact would make three.
  EXPECT_EQ(arrow->GetTransform().ChildCount(), 2) << "one burst";
  ExpectNear(effect->GetTransform().Position(), tip->GetTransform().Position());
  const eng::Quat turn = effect->GetTransform().Rotation();
  const eng::Quat expected = pickupObject->GetTransform().LocalRotation();
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped; a magnitude of 1 means equal turns.
  EXPECT_NEAR(std::abs(glm::dot(turn, expected)), 1.f, 1e-5f);
  ExpectNear(effect->GetTransform().LocalScale(), templateScale / 5.f);

  eng::Engine::Step(1.0 / 60.0);
  EXPECT_FALSE(pickupObject) << "the pickup is gone";
  EXPECT_TRUE(EffectOn(*arrow)) << "the burst outlives it";
}

TEST_F(ArrowPickupTest, AColliderOnTheArrowItselfCountsToo) {
  ZK_ArrowResourceInEarth* pickup = MakePickup();
  ASSERT_NE(pickup, nullptr);
  eng::GameObject* arrow = eng::Engine::CreateObject("Arrow");
  arrow->AddComponent<ZK_Arrow>();
  // Here the collider and ZK_Arrow share one object, so a search that began at the collider's
  // parent would miss the arrow.
  eng::SphereCollider* body = arrow->AddComponent<eng::SphereCollider>();
  pickup->OnZoneEnter(*body);
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_NE(EffectOn(*arrow), nullptr);
}

TEST_F(ArrowPickupTest, AnythingButAnArrowPassesThrough) {
  ZK_ArrowResourceInEarth* pickup = MakePickup();
  ASSERT_NE(pickup, nullptr);
  eng::Ref<eng::GameObject> pickupObject = &pickup->Owner();
  // A monster with an arrow stuck in it: the arrow is its child, not its parent.
  eng::GameObject* monster = eng::Engine::CreateObject("Monster");
  eng::SphereCollider* monsterZone = monster->AddComponent<eng::SphereCollider>();
  eng::GameObject* stuck = eng::Engine::CreateObject("StuckArrow");
  stuck->AddComponent<ZK_Arrow>();
  stuck->GetTransform().SetParent(&monster->GetTransform(), false);
  pickup->OnZoneEnter(*monsterZone);
  // Gives a wrongly requested removal time to happen before the Ref is read.
  RunFor(0.1);
  EXPECT_TRUE(pickupObject);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(stuck->GetTransform().ChildCount(), 0);
}

TEST_F(ArrowPickupTest, AFlyingArrowThroughTheZoneCollectsIt) {
  ZK_ArrowResourceInEarth* pickup = MakePickup();
  ASSERT_NE(pickup, nullptr);
  eng::Ref<eng::GameObject> pickupObject = &pickup->Owner();
  eng::GameObject* arrow = eng::Engine::CreateObject("Arrow");
  arrow->AddComponent<ZK_Arrow>();
  // Starts 100 units left of the pickup at the same height. At 200 units a second it reaches the
  // centre after half a second and is well past it by the end of the run; without gravity its
  // height stays at 250.
  arrow->GetTransform().SetLocalPosition({300.f, 250.f, 0.f});
  auto* body = arrow->AddComponent<eng::Rigidbody>();
  body->SetUseGravity(false);
  arrow->AddComponent<eng::SphereCollider>()->SetRadius(3.f);
  body->SetVelocity({200.f, 0.f, 0.f});
  RunFor(1.0);
  EXPECT_FALSE(pickupObject);
  EXPECT_EQ(shown, std::vector<int>{1});
}

TEST_F(ArrowPickupTest, TheBurstPlaysAndCleansItselfUp) {
  eng::Ref<eng::GameObject> effect = eng::Loader::Instantiate(EffectTemplate);
  ASSERT_TRUE(effect);
  eng::ParticleSystem* burst = effect->GetComponent<eng::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  RunFor(0.05);
  EXPECT_GT(burst->ParticleCount(), 0);
  // At 0.55 seconds in all the effect must still exist; at 1.55 it must be gone. From then on
  // burst points at a destroyed component and must not be read.
  RunFor(0.5);
  EXPECT_TRUE(effect);
  RunFor(1.0);
  EXPECT_FALSE(effect);
}

} // namespace
