// What the component layer (syncing Transforms, contact memory, notifications) costs on top of
// the simulation itself, each time beside a bare Bullet world of the same bodies: the game scene in
// mid-flight, stepped pass for pass with its bare copy, and an engine frame of 200 bodies resting in
// a heap.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "bench/FreshGame.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// ---- the game scene in mid-flight ----

// A bare Bullet world holding a copy of every object of the engine's world as it stands: the same
// shapes (shared, Bullet only reads them), poses, velocities, masses, damping, axis locks, gravity,
// collision filters, continuous collision settings and activation states, so fixed scenery sleeps
// here exactly where the engine put it to sleep. What it leaves out is the engine's own work: the
// pair rules of its broadphase filter, the per-collider material callback, Transforms, contacts.
struct BareCopy {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // Where each moving body was when copied, for Rewind.
  struct Start {
    btRigidBody* body;
    btTransform pose;
    btVector3 velocity;
    btVector3 spin;
  };
  std::vector<Start> starts;
  int sleeping = 0;

  explicit BareCopy(const btDiscreteDynamicsWorld& game) {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(game.getGravity());
    const btCollisionObjectArray& all = game.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
      const btCollisionObject& from = *all[i];
      const btBroadphaseProxy& proxy = *from.getBroadphaseHandle();
      const int flags = from.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
      btCollisionShape* shape = const_cast<btCollisionShape*>(from.getCollisionShape());
      std::unique_ptr<btCollisionObject> copy;
      if (const btRigidBody* body = btRigidBody::upcast(&from)) {
        copy = CopyBody(*body, shape);
        auto* rigid = static_cast<btRigidBody*>(copy.get());
        rigid->setCollisionFlags(flags);
        world.addRigidBody(rigid, proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
        rigid->setGravity(body->getGravity()); // after adding, which would set the world's
        if (!rigid->isStaticOrKinematicObject())
          starts.push_back({rigid, body->getCenterOfMassTransform(), body->getLinearVelocity(),
                            body->getAngularVelocity()});
      } else {
        copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(shape);
        copy->setWorldTransform(from.getWorldTransform());
        copy->setCollisionFlags(flags);
        copy->setFriction(from.getFriction());
        copy->setRestitution(from.getRestitution());
        world.addCollisionObject(copy.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
      }
      copy->setCcdMotionThreshold(from.getCcdMotionThreshold());
      copy->setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
      copy->forceActivationState(from.getActivationState());
      sleeping += from.getActivationState() == ISLAND_SLEEPING ? 1 : 0;
      objects.push_back(std::move(copy));
    }
  }
  ~BareCopy() {
    for (auto& object : objects) {
      if (btRigidBody* body = btRigidBody::upcast(object.get()))
        world.removeRigidBody(body);
      else
        world.removeCollisionObject(object.get());
    }
  }
  BareCopy(const BareCopy&) = delete;
  BareCopy& operator=(const BareCopy&) = delete;

  static std::unique_ptr<btRigidBody> CopyBody(const btRigidBody& body, btCollisionShape* shape) {
    const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    const btVector3& inverse = body.getInvInertiaDiagLocal();
    const btVector3 inertia(inverse.x() > 0 ? 1 / inverse.x() : 0, inverse.y() > 0 ? 1 / inverse.y() : 0,
                            inverse.z() > 0 ? 1 / inverse.z() : 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = body.getCenterOfMassTransform();
    info.m_linearDamping = body.getLinearDamping();
    info.m_angularDamping = body.getAngularDamping();
    info.m_friction = body.getFriction();
    info.m_restitution = body.getRestitution();
    info.m_linearSleepingThreshold = body.getLinearSleepingThreshold();
    info.m_angularSleepingThreshold = body.getAngularSleepingThreshold();
    auto copy = std::make_unique<btRigidBody>(info);
    copy->setFlags(body.getFlags());
    copy->setLinearFactor(body.getLinearFactor());
    copy->setAngularFactor(body.getAngularFactor());
    copy->setLinearVelocity(body.getLinearVelocity());
    copy->setAngularVelocity(body.getAngularVelocity());
    return copy;
  }

  void Rewind() {
    for (const Start& start : starts) {
      start.body->setCenterOfMassTransform(start.pose);
      start.body->setLinearVelocity(start.velocity);
      start.body->setAngularVelocity(start.spin);
    }
  }
  void Step(float seconds) { world.stepSimulation(seconds, 0); }
};

// Steps per measured pass: a second of flight at a normal shot's physics step (0.02 s x 2.5).
constexpr int PassSteps = 20;

// The engine's physics step of the game scene in mid-flight (the step and its contact delivery,
// as a frame runs them) and the bare copy's, alternating step for step in the same iteration so
// both see the same moments of a shared machine. Both fly the same second again each pass.
void BM_PhysicsStepMidFlight(benchmark::State& state) {
  bench::MidFlight flight("longshot-physics-bench");
  eng::PhysicsWorld& engine = eng::PhysicsWorld::Get();
  const float step = eng::Time::FixedStep();
  // A ray brings Bullet up to date with what code moved, without a step: the copy then starts
  // from exactly the poses a rewind gives the engine.
  flight.Rewind();
  eng::Physics::Raycast(flight.position, {0, 1, 0}, 0.01f);
  BareCopy bare(*engine.Simulation());
  double engineSeconds = 0;
  double bareSeconds = 0;
  for (auto _ : state) {
    flight.Rewind();
    bare.Rewind();
    for (int i = 0; i < PassSteps; ++i) {
      const auto start = Clock::now();
      engine.Step(step);
      engine.DeliverContacts();
      const auto middle = Clock::now();
      bare.Step(step);
      const auto end = Clock::now();
      engineSeconds += std::chrono::duration<double>(middle - start).count();
      bareSeconds += std::chrono::duration<double>(end - middle).count();
    }
  }
  const double steps = static_cast<double>(state.iterations()) * PassSteps;
  state.counters["engine_us"] = engineSeconds / steps * 1e6;
  state.counters["bullet_us"] = bareSeconds / steps * 1e6;
  state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0.0;
  state.counters["colliders"] = engine.ColliderCount();
  state.counters["objects"] = static_cast<double>(bare.objects.size());
  state.counters["asleep"] = bare.sleeping;
  bench::CountLive(state);
  // Bullet only offers its pair cache unconst; it is only counted here.
  auto* simulation = const_cast<btDiscreteDynamicsWorld*>(engine.Simulation());
  state.counters["engine_pairs"] = simulation->getPairCache()->getNumOverlappingPairs();
  state.counters["bullet_pairs"] = bare.world.getPairCache()->getNumOverlappingPairs();
}
BENCHMARK(BM_PhysicsStepMidFlight)->Unit(benchmark::kMicrosecond);

// ---- a resting heap of 200 bodies ----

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
