// The run as a whole, headless: reloading the game scene for a new try, the physics step of a
// frame in mid-flight beside a bare Bullet world of the same bodies, and whole seeded runs of the
// built-in player against the clock they play on.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameMaster.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/startup/StartupFlow.h"

#include "bench/FreshGame.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using bench::Frame;

// A fresh game with an empty save of its own, headless.
struct FreshGame : bench::FreshGame {
  FreshGame() : bench::FreshGame("longshot-bench") {}
};

void BM_ReloadGameScene(benchmark::State& state) {
  FreshGame game;
  eng::Engine::LoadSceneNow(StartupFlow::GameScene);
  FreshGame::Steps(3);
  for (auto _ : state) {
    eng::Engine::LoadSceneNow(StartupFlow::GameScene);
    eng::Engine::Step(Frame); // the new try's first frame: every Start runs
  }
}
BENCHMARK(BM_ReloadGameScene)->Unit(benchmark::kMillisecond);

// Baseline: a frame of the settled scene, without a reload.
void BM_GameSceneFrame(benchmark::State& state) {
  FreshGame game;
  eng::Engine::LoadSceneNow(StartupFlow::GameScene);
  FreshGame::Steps(3);
  for (auto _ : state)
    eng::Engine::Step(Frame);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

// The game scene one second into a full-power shot: the world's chunks are live under the arrow.
struct MidFlight {
  FreshGame game;
  eng::Vec3 position{0.f};
  eng::Vec3 velocity{0.f};
  MidFlight() {
    eng::Engine::LoadSceneNow(StartupFlow::GameScene);
    FreshGame::Steps(3);
    ZK_Bow* bow = ZK_Bow::Instance();
    bow->Press(1.f);
    bow->Release();
    FreshGame::Steps(60);
    ZK_Arrow* arrow = bow->CurrentArrowReleased.Get();
    position = arrow->GetTransform().Position();
    velocity = arrow->Rigid()->Velocity();
  }
  ZK_Arrow& Arrow() const { return *ZK_Bow::Instance()->CurrentArrowReleased.Get(); }
  void Rewind() const {
    Arrow().GetTransform().SetPosition(position);
    Arrow().Rigid()->SetVelocity(velocity);
  }
};

// Steps per measured pass: a second of flight at a normal shot's physics step (0.02 s x 2.5).
constexpr int PassSteps = 20;

void BM_MidFlightPhysicsStep(benchmark::State& state) {
  MidFlight flight;
  const float step = eng::Time::FixedStep();
  eng::PhysicsWorld& world = eng::PhysicsWorld::Get();
  for (auto _ : state) {
    state.PauseTiming();
    flight.Rewind();
    state.ResumeTiming();
    for (int i = 0; i < PassSteps; ++i) {
      world.Step(step);
      world.DeliverContacts();
    }
  }
  state.counters["colliders"] = eng::Physics::ColliderCount();
  state.counters["bodies"] = eng::Physics::BodyCount();
}
BENCHMARK(BM_MidFlightPhysicsStep)->Unit(benchmark::kMicrosecond);

// The same colliders and the arrow's body straight on Bullet, stepped the same way.
struct BareFlight {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> fixed;
  std::unique_ptr<btRigidBody> arrow;
  btTransform start;
  btVector3 startVelocity;

  explicit BareFlight(const MidFlight& flight) {
    const eng::Vec3 g = eng::Physics::Gravity();
    world.setGravity(btVector3(g.x, g.y, g.z));
    world.setForceUpdateAllAabbs(false);
    ZK_Arrow& game = flight.Arrow();
    for (eng::Collider* collider : eng::Engine::FindObjectsOfType<eng::Collider>()) {
      if (!collider->IsActiveAndEnabled() || collider->AttachedRigidbody())
        continue;
      const eng::Transform& t = collider->GetTransform();
      const eng::Vec3 scale = t.LossyScale();
      std::unique_ptr<btCollisionShape> shape;
      if (auto* box = dynamic_cast<eng::BoxCollider*>(collider)) {
        const eng::Vec3 half = box->Size() * scale * 0.5f;
        shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      } else if (auto* sphere = dynamic_cast<eng::SphereCollider*>(collider)) {
        shape = std::make_unique<btSphereShape>(sphere->Radius() * std::max({scale.x, scale.y, scale.z}));
      } else {
        continue;
      }
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      const eng::Vec3 at = t.TransformPoint(collider->Center());
      const eng::Quat q = t.Rotation();
      object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z)));
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (collider->IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      world.addCollisionObject(object.get());
      shapes.push_back(std::move(shape));
      fixed.push_back(std::move(object));
    }
    auto arrowShape = std::make_unique<btSphereShape>(0.6f);
    const float mass = game.Rigid()->Mass();
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, arrowShape.get(), btVector3(0, 0, 0));
    start = btTransform(btQuaternion::getIdentity(), btVector3(flight.position.x, flight.position.y, 0));
    startVelocity = btVector3(flight.velocity.x, flight.velocity.y, 0);
    info.m_startWorldTransform = start;
    info.m_linearDamping = 1.f - std::exp(-game.Rigid()->Drag());
    arrow = std::make_unique<btRigidBody>(info);
    arrow->setLinearFactor(btVector3(1, 1, 0));
    arrow->setAngularFactor(btVector3(0, 0, 0));
    world.addRigidBody(arrow.get());
    arrow->forceActivationState(DISABLE_DEACTIVATION);
    shapes.push_back(std::move(arrowShape));
  }
  ~BareFlight() {
    world.removeRigidBody(arrow.get());
    for (auto& object : fixed)
      world.removeCollisionObject(object.get());
  }
  void Rewind() {
    arrow->setWorldTransform(start);
    arrow->setLinearVelocity(startVelocity);
  }
};

void BM_MidFlightBareBullet(benchmark::State& state) {
  MidFlight flight;
  BareFlight bare(flight);
  const float step = eng::Time::FixedStep();
  for (auto _ : state) {
    state.PauseTiming();
    bare.Rewind();
    state.ResumeTiming();
    for (int i = 0; i < PassSteps; ++i)
      bare.world.stepSimulation(step, 0);
  }
  state.counters["colliders"] = static_cast<double>(bare.fixed.size() + 1);
}
BENCHMARK(BM_MidFlightBareBullet)->Unit(benchmark::kMicrosecond);

// A whole headless frame in mid-flight, everything included, for scale.
void BM_MidFlightFrame(benchmark::State& state) {
  MidFlight flight;
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 60 == 0) {
      state.PauseTiming();
      flight.Rewind();
      state.ResumeTiming();
    }
    eng::Engine::Step(Frame);
  }
}
BENCHMARK(BM_MidFlightFrame)->Unit(benchmark::kMicrosecond);

// Whole seeded runs of the built-in player from a fresh save: start-up screens, the runs and their
// reloads. "speed" is the game's own (virtual) seconds played per second of wall clock.
void BM_AutoplayRuns(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  double played = 0.0;
  double wall = 0.0;
  int totalRuns = 0;
  for (auto _ : state) {
    FreshGame game;
    std::FILE* sink = std::fopen("/dev/null", "w");
    AutoPlayer player(runs, sink);
    const auto begin = std::chrono::steady_clock::now();
    eng::Engine::LoadSceneNow(StartupFlow::SplashScene);
    int frames = 0;
    while (true) {
      eng::Engine::Step(Frame);
      ++frames;
      if (!player.Frame())
        break;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    played += frames * Frame;
    totalRuns += runs;
    std::fclose(sink);
  }
  state.counters["speed"] = wall > 0 ? played / wall : 0.0;
  state.counters["runs_per_s"] = wall > 0 ? totalRuns / wall : 0.0;
}
BENCHMARK(BM_AutoplayRuns)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
