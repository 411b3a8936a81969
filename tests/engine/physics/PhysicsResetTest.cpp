// Engine::Reset between runs: nothing of the old simulation may linger, and a run repeated after a
// Reset must come out exactly the same (seeded headless runs rely on it).

#include "PhysicsTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>

using namespace eng;
using namespace physicstest;
using enginetest::Journal;
using ::testing::IsEmpty;

namespace {

// A ground, a zone and a heap of balls and crates falling onto it, bouncing off each other.
void BuildHeap() {
  MakeBlock("Ground", {0, -0.5f, 0}, {30, 1, 30})->AddComponent<ContactProbe>();
  GameObject* zone = MakeBlock("Zone", {0, 2, 0}, {6, 1, 1});
  zone->GetComponent<Collider>()->SetTrigger(true);
  zone->AddComponent<ContactProbe>();
  for (int i = 0; i < 16; ++i) {
    const int row = i / 4;
    const Vec3 at{(i % 4) * 1.1f - 1.6f, 3.f + row * 1.2f, 0};
    GameObject* thing = i % 2 ? MakeBall("Ball" + std::to_string(i), at, 0.45f)
                              : MakeBlock("Crate" + std::to_string(i), at, Vec3(0.8f));
    if (!thing->GetComponent<Rigidbody>())
      thing->AddComponent<Rigidbody>();
    thing->GetComponent<Collider>()->SetMaterial({0.3f * (i % 3), 0.5f});
    thing->GetComponent<Rigidbody>()->AddImpulse({i % 3 - 1.f, 0, 0});
  }
}

struct Snapshot {
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;
  std::vector<std::string> journal;
};

Snapshot RunHeap() {
  BuildHeap();
  RunFrames(180);
  Snapshot shot;
  for (Rigidbody* body : Engine::FindObjectsOfType<Rigidbody>()) {
    shot.positions.push_back(body->GetTransform().Position());
    shot.rotations.push_back(body->GetTransform().Rotation());
  }
  shot.journal = Journal();
  return shot;
}

TEST_F(PhysicsTest, ResetLeavesNothingOfTheOldSimulationBehind) {
  BuildHeap();
  RunFrames(60);
  ASSERT_GT(PhysicsWorld::Get().ContactPairCount(), 0);

  Engine::Reset();
  Journal().clear();
  EXPECT_EQ(Physics::BodyCount(), 0);
  EXPECT_EQ(Physics::ColliderCount(), 0);
  EXPECT_EQ(PhysicsWorld::Get().SimulatedObjectCount(), 0);
  EXPECT_EQ(PhysicsWorld::Get().ContactPairCount(), 0);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100));

  // A ball dropped where the heap was falls straight through the old ground, meeting no one.
  GameObject* ball = MakeBall("Ball", {0, 4, 0});
  ball->AddComponent<ContactProbe>();
  RunFrames(60);
  EXPECT_LT(ball->GetTransform().Position().y, -0.5f);
  EXPECT_THAT(Journal(), IsEmpty());
  auto hit = Physics::Raycast({0, 100, 0}, {0, -1, 0}, 1000);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Owner(), ball);
}

TEST_F(PhysicsTest, ARunRepeatedAfterAResetComesOutExactlyTheSame) {
  const Snapshot first = RunHeap();
  ASSERT_FALSE(first.journal.empty());
  Engine::Reset();
  Journal().clear();
  const Snapshot second = RunHeap();

  EXPECT_EQ(first.journal, second.journal);
  ASSERT_EQ(first.positions.size(), second.positions.size());
  for (size_t i = 0; i < first.positions.size(); ++i) {
    EXPECT_EQ(first.positions[i], second.positions[i]) << i; // bit for bit, not nearly
    EXPECT_EQ(first.rotations[i], second.rotations[i]) << i;
  }
}

} // namespace
