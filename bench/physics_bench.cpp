// One engine frame with 200 bodies resting in a heap, beside a bare Bullet world of the same bodies
// stepped directly: what the component layer (syncing Transforms, contact memory, notifications,
// the frame's other passes) costs on top of the simulation itself.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int BodyCount = 200;
constexpr int Columns = 20;
constexpr float FrameSeconds = 1.f / 60.f;
constexpr float Gravity = -9.81f;
constexpr float Friction = 0.6f;
constexpr float AngularDrag = 0.05f;

// Where body i starts, and whether it is a ball (else a crate). Columns in the z = 0 plane of the
// game, balls and crates alternating, so they settle into stacks that lean on each other.
btVector3 StartOf(int i) {
  const int row = i / Columns;
  return btVector3((i % Columns) * 1.05f - 10.f, 0.6f + row * 1.1f, 0.f);
}
bool IsBall(int i) { return (i + i / Columns) % 2 == 0; }

// The heap as game objects: a fixed ground box, and bodies with a Rigidbody and a collider each.
struct EngineHeap {
  EngineHeap() {
    eng::Engine::Reset();
    eng::Physics::SetGravity({0, Gravity, 0});
    eng::Time::SetFixedStep(FrameSeconds); // one physics step per frame, like the bare world
    eng::GameObject* ground = eng::Engine::CreateObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({60, 1, 4});
    for (int i = 0; i < BodyCount; ++i) {
      eng::GameObject* body = eng::Engine::CreateObject("Body");
      const btVector3 at = StartOf(i);
      body->GetTransform().SetPosition({at.x(), at.y(), at.z()});
      if (IsBall(i))
        body->AddComponent<eng::SphereCollider>()->SetRadius(0.4f);
      else
        body->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(0.8f));
      body->AddComponent<eng::Rigidbody>();
    }
  }
  ~EngineHeap() { eng::Engine::Reset(); }
  void Frame() { eng::Engine::Step(FrameSeconds); }
};

// The same heap straight on Bullet, set up the way the engine sets up its world: the same shapes,
// masses, plane constraints, damping, sleeping rules and combined friction.
struct BareHeap {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{btVector3(30, 0.5f, 2)};
  btCollisionObject ground;
  btSphereShape ballShape{0.4f};
  btBoxShape crateShape{btVector3(0.4f, 0.4f, 0.4f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  BareHeap() {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, Gravity, 0));
    // Bullet multiplies two frictions; the engine takes their geometric mean. √μ on each side gives
    // the same μ for the pair.
    const float sideFriction = std::sqrt(Friction);
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground.setFriction(sideFriction);
    world.addCollisionObject(&ground);
    ground.forceActivationState(ISLAND_SLEEPING);
    for (int i = 0; i < BodyCount; ++i) {
      btCollisionShape* shape = IsBall(i) ? static_cast<btCollisionShape*>(&ballShape) : &crateShape;
      btVector3 inertia(0, 0, 0);
      shape->calculateLocalInertia(1.f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shape, inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), StartOf(i));
      info.m_friction = sideFriction;
      info.m_angularDamping = 1.f - std::exp(-AngularDrag);
      auto body = std::make_unique<btRigidBody>(info);
      body->setLinearFactor(btVector3(1, 1, 0));
      body->setAngularFactor(btVector3(0, 0, 1));
      world.addRigidBody(body.get());
      body->forceActivationState(DISABLE_DEACTIVATION);
      bodies.push_back(std::move(body));
    }
  }
  ~BareHeap() {
    for (auto& body : bodies)
      world.removeRigidBody(body.get());
    world.removeCollisionObject(&ground);
  }
  void Frame() { world.stepSimulation(FrameSeconds, 0); }
};

// The heap is left to settle first: the measured frames are the steady state of a resting heap.
constexpr int SettleFrames = 240;

void BM_EngineFrame200(benchmark::State& state) {
  EngineHeap heap;
  for (int i = 0; i < SettleFrames; ++i)
    heap.Frame();
  for (auto _ : state)
    heap.Frame();
}
BENCHMARK(BM_EngineFrame200)->Unit(benchmark::kMicrosecond);

void BM_BareBullet200(benchmark::State& state) {
  BareHeap heap;
  for (int i = 0; i < SettleFrames; ++i)
    heap.Frame();
  for (auto _ : state)
    heap.Frame();
}
BENCHMARK(BM_BareBullet200)->Unit(benchmark::kMicrosecond);

// Both side by side, frame for frame, so the ratio comes from the same moments of the machine.
void BM_EngineOverBareBullet200(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  EngineHeap engineHeap;
  BareHeap bareHeap;
  for (int i = 0; i < SettleFrames; ++i) {
    engineHeap.Frame();
    bareHeap.Frame();
  }
  double engineSeconds = 0;
  double bareSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    engineHeap.Frame();
    const auto middle = Clock::now();
    bareHeap.Frame();
    const auto end = Clock::now();
    engineSeconds += std::chrono::duration<double>(middle - start).count();
    bareSeconds += std::chrono::duration<double>(end - middle).count();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["engine_us"] = engineSeconds / frames * 1e6;
  state.counters["bullet_us"] = bareSeconds / frames * 1e6;
  state.counters["ratio"] = engineSeconds / bareSeconds;
}
BENCHMARK(BM_EngineOverBareBullet200)->Unit(benchmark::kMicrosecond);

} // namespace
