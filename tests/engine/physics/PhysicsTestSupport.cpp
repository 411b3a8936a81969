/*
 * Gives physics tests a common fixture, quick builders for balls and blocks, and a probe that
 * records what its object touches. The fixture starts each test at standard gravity and checks
 * afterwards that the simulation is empty. Probe callbacks write to the shared journal while
 * frames are stepped, so a test can compare the order of events as plain strings.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using namespace eng;

void PhysicsTest::SetUp() {
  EngineTest::SetUp();
  Physics::SetGravity(StandardGravity);
}

void PhysicsTest::TearDown() {
  // The base tear-down has to run before the counts below are read, or the test's own objects
  // would still be in them.
  EngineTest::TearDown();
  Physics::SetGravity(StandardGravity);
  // Whatever the test did, the Reset must have emptied the simulation.
  EXPECT_EQ(Physics::BodyCount(), 0);
  EXPECT_EQ(Physics::ColliderCount(), 0);
  EXPECT_EQ(PhysicsWorld::Get().SimulatedObjectCount(), 0);
  EXPECT_EQ(PhysicsWorld::Get().ContactPairCount(), 0);
}

GameObject* MakeBall(const std::string& name, const Vec3& position, float radius) {
  GameObject* ball = Engine::CreateObject(name);
  ball->GetTransform().SetPosition(position);
  ball->AddComponent<SphereCollider>()->SetRadius(radius);
  ball->AddComponent<Rigidbody>();
  return ball;
}

// Unlike a ball, a block gets no Rigidbody; tests wanting it to fall add one themselves.
GameObject* MakeBlock(const std::string& name, const Vec3& position, const Vec3& size) {
  GameObject* block = Engine::CreateObject(name);
  block->GetTransform().SetPosition(position);
  block->AddComponent<BoxCollider>()->SetSize(size);
  return block;
}

// The fixed step makes 60 frames one simulated second, whatever the machine's speed.
void RunFrames(int frames) { enginetest::StepFrames(frames, 1.0 / 60.0); }

std::string ContactProbe::Prefix() const { return Owner().Name() + "/" + label + "."; }

void ContactProbe::OnContactEnter(const Contact& contact) {
  enginetest::Note(Prefix() + "Contact:" + contact.other->Owner().Name());
  // The fifth value tells whether the contact's own collider really belongs to this probe's
  // object. The collider pointers are valid only while those colliders exist.
  contacts.push_back({contact.other->Owner().Name(), contact.point, contact.normal, contact.relativeVelocity,
                      &contact.collider->Owner() == &Owner(), contact.collider, contact.other});
}

void ContactProbe::OnZoneEnter(Collider& other) {
  enginetest::Note(Prefix() + "ZoneEnter:" + other.Owner().Name());
}

void ContactProbe::OnZoneExit(Collider& other) {
  enginetest::Note(Prefix() + "ZoneExit:" + other.Owner().Name());
}

} // namespace physicstest
