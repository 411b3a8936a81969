#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// What a Bullet object is to the game, kept in its user index; the pair filter reads it.
enum MotionClass : int {
  Nothing = 0, // touches nothing, rays pass through (a body with detectCollisions off)
  DynamicSolid = 1 << 0,
  KinematicSolid = 1 << 1,
  FixedSolid = 1 << 2,
  DynamicZone = 1 << 3,
  KinematicZone = 1 << 4,
  FixedZone = 1 << 5,
};
constexpr int AnyZone = DynamicZone | KinematicZone | FixedZone;
constexpr int AnyMoving = DynamicSolid | KinematicSolid | DynamicZone | KinematicZone;

// Which pairs are worth Bullet's time, as in the usual game-engine rules: anything meets a dynamic
// solid; a zone meets what moves, or anything while it moves itself; two kinematic or fixed solids
// never meet (neither could give way).
bool Meet(int a, int b) {
  if (a == Nothing || b == Nothing)
    return false;
  const int both = a | b;
  if (both & DynamicSolid)
    return true;
  return (both & AnyZone) && (both & AnyMoving);
}

// Bullet's broadphase asks this before it pairs two objects; the shapes of one game object never
// pair with each other (its zone would otherwise report its own body).
class PairFilter : public btOverlapFilterCallback {
public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a->getUserIndex2() == b->getUserIndex2())
      return false;
    return Meet(a->getUserIndex(), b->getUserIndex());
  }
};

// Bullet gives each object one friction and bounce; this gives them per collider, which a body
// made of several colliders needs, and mixes them the Box2D way (see PhysicsMaterial).
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1) {
  const Collider* a = PhysicsWorld::ColliderOf(wrap0->getCollisionObject(), index0);
  const Collider* b = PhysicsWorld::ColliderOf(wrap1->getCollisionObject(), index1);
  if (a && b) {
    const PhysicsMaterial& x = a->Material();
    const PhysicsMaterial& y = b->Material();
    point.m_combinedFriction = std::sqrt(std::max(0.f, x.friction) * std::max(0.f, y.friction));
    point.m_combinedRestitution = std::clamp(std::max(x.bounciness, y.bounciness), 0.f, 1.f);
  }
  return false; // Bullet ignores the answer
}

// The longest ray cast: beyond this float positions are too coarse for a useful hit.
constexpr float MaxRayDistance = 100000.f;

// The nearest hit that passes the layer mask and the zone rule. Bullet walks the candidates in no
// particular order, so every hit is checked and only a nearer one is kept.
class RayQuery : public btCollisionWorld::RayResultCallback {
public:
  RayQuery(uint32_t layerMask, bool includeZones) : layerMask(layerMask), includeZones(includeZones) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex() != Nothing;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* found = PhysicsWorld::ColliderOf(result.m_collisionObject, child);
    if (!found || !(layerMask & Physics::LayerBit(found->Layer())) || (found->IsTrigger() && !includeZones) ||
        result.m_hitFraction >= m_closestHitFraction)
      return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider = found;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  uint32_t layerMask;
  bool includeZones;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
};

const bool systemsAdded [[maybe_unused]] =
    Engine::AddSystem(FrameStage::Physics, [] { PhysicsWorld::Get().Step(Time::FixedStep()); }) &&
    Engine::AddSystem(FrameStage::Contacts, [] { PhysicsWorld::Get().DeliverContacts(); });

// Bullet reserves room for 4096 touching pairs up front (about 4 MB); a round of this game has a
// few dozen at most. Past the reserve Bullet takes each pair from the heap, so a crowded scene
// still works, only with an allocation per new pair.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

} // namespace

struct PhysicsWorld::Bullet {
  PairFilter filter;
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  Bullet() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Fixed colliders sleep and get a new bounding box only when code moves them.
    world.setForceUpdateAllAabbs(false);
    // Each body carries its own gravity (see Rigidbody::ApplySettings), so a body's switch and a
    // change of the world's gravity are one code path.
    world.setGravity(btVector3(0, 0, 0));
    gContactAddedCallback = &CombineMaterials;
  }
};

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld* world = new PhysicsWorld; // never freed: components may outlive static destruction
  return *world;
}

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object)
    return nullptr;
  switch (object->getUserIndex3()) {
  case ColliderObject:
    return static_cast<Collider*>(object->getUserPointer());
  case BodyObject: {
    const auto& solids = static_cast<const Rigidbody*>(object->getUserPointer())->solids;
    if (childIndex >= 0 && childIndex < static_cast<int>(solids.size()))
      return solids[static_cast<size_t>(childIndex)];
    return solids.size() == 1 ? solids.front() : nullptr;
  }
  default:
    return nullptr;
  }
}

Rigidbody* PhysicsWorld::OwningBody(GameObject& object) {
  for (Transform* at = &object.GetTransform(); at; at = at->Parent())
    for (Rigidbody* body : at->Owner().GetComponents<Rigidbody>())
      if (body->registered)
        return body;
  return nullptr;
}

// ---- membership ----

void PhysicsWorld::Add(Collider& collider) {
  if (collider.registered)
    return;
  collider.registered = true;
  colliders.push_back(&collider);
  Rebuild(collider.Owner());
}

void PhysicsWorld::Remove(Collider& collider) {
  if (!collider.registered)
    return;
  collider.registered = false;
  std::erase(colliders, &collider);
  contacts.Forget(collider);
  DetachCollider(collider);
  AfterLeaving();
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.registered)
    return;
  body.registered = true;
  bodies.push_back(&body);
  Rebuild(body.Owner());
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (!body.registered)
    return;
  body.registered = false;
  std::erase(bodies, &body);
  // What moved with it goes to an outer body, or becomes scenery.
  const std::vector<Collider*> members = body.members;
  DetachBody(body);
  for (Collider* member : members)
    Rebuild(member->Owner());
  AfterLeaving();
}

void PhysicsWorld::Discard(Collider& collider) {
  if (collider.registered) {
    collider.registered = false;
    std::erase(colliders, &collider);
  }
  contacts.Forget(collider);
  DetachCollider(collider);
  AfterLeaving();
}

void PhysicsWorld::Discard(Rigidbody& body) {
  if (body.registered) {
    body.registered = false;
    std::erase(bodies, &body);
  }
  DetachBody(body);
  AfterLeaving();
}

void PhysicsWorld::Rebuild(GameObject& object) { pending.emplace_back(&object); }

void PhysicsWorld::AfterLeaving() {
  if (!Empty())
    return;
  freshWorldNeeded = true;
  contacts.Clear();
  pending.clear();
}

int PhysicsWorld::SimulatedObjectCount() const { return bullet ? bullet->world.getNumCollisionObjects() : 0; }

const btDiscreteDynamicsWorld* PhysicsWorld::Simulation() const { return bullet ? &bullet->world : nullptr; }

// ---- building Bullet objects ----

void PhysicsWorld::EnsureWorld() {
  if (bullet && freshWorldNeeded && bullet->world.getNumCollisionObjects() == 0)
    bullet.reset();
  freshWorldNeeded = false;
  if (!bullet)
    bullet = std::make_unique<Bullet>();
}

void PhysicsWorld::RebuildPending() {
  // Rebuilding one body can send colliders it took from another body back here; a few rounds at
  // most, since every round settles each collider with its nearest body.
  for (int round = 0; round < 8 && !pending.empty(); ++round) {
    std::vector<Ref<GameObject>> objects = std::move(pending);
    pending.clear();
    std::vector<Rigidbody*> bodiesToBuild;
    std::vector<GameObject*> fixedToBuild;
    for (const Ref<GameObject>& ref : objects) {
      GameObject* object = ref.Get();
      if (!object)
        continue;
      if (Rigidbody* body = OwningBody(*object)) {
        if (std::find(bodiesToBuild.begin(), bodiesToBuild.end(), body) == bodiesToBuild.end())
          bodiesToBuild.push_back(body);
      } else if (std::find(fixedToBuild.begin(), fixedToBuild.end(), object) == fixedToBuild.end()) {
        fixedToBuild.push_back(object);
      }
    }
    for (Rigidbody* body : bodiesToBuild)
      RebuildBody(*body);
    for (GameObject* object : fixedToBuild)
      RebuildFixed(*object);
  }
}

void PhysicsWorld::DetachBody(Rigidbody& body) {
  if (body.inWorld) {
    bullet->world.removeRigidBody(body.body.get());
    body.inWorld = false;
  }
  for (Collider* member : body.members) {
    if (member->standaloneInWorld) {
      bullet->world.removeCollisionObject(member->standalone.get());
      member->standaloneInWorld = false;
    }
    member->attachedBody = nullptr;
  }
  body.members.clear();
  body.solids.clear();
  // The compound points at the colliders' shapes, which may go now.
  while (body.compound->getNumChildShapes() > 0)
    body.compound->removeChildShapeByIndex(body.compound->getNumChildShapes() - 1);
  body.body->setCollisionShape(body.compound.get());
}

void PhysicsWorld::DetachCollider(Collider& collider) {
  if (collider.standaloneInWorld) {
    bullet->world.removeCollisionObject(collider.standalone.get());
    collider.standaloneInWorld = false;
  }
  if (Rigidbody* body = collider.attachedBody) {
    DetachBody(*body);
    if (body->registered)
      Rebuild(body->Owner());
  }
}

namespace {

void PrepareStandalone(Collider& collider, btCollisionObject& object, int motion, int flags, uint32_t owner) {
  object.setCollisionFlags(flags);
  object.setUserPointer(&collider);
  object.setUserIndex(motion);
  object.setUserIndex2(static_cast<int>(owner));
  object.setUserIndex3(PhysicsWorld::ColliderObject);
}

// Where a collider sits in its body's frame, from the local placements between the two objects
// only: a moving body must never make a collider on it look moved. The collider's centre is carried
// up link by link (scale, turn, shift: what each link's matrix does to a point), which is checked
// every step for colliders on child objects and is far cheaper than multiplying the matrices.
void PlacementInBody(const Collider& collider, const Transform& body, Vec3& position, Quat& rotation) {
  Vec3 point = collider.Center();
  Quat turn(1.f, 0.f, 0.f, 0.f);
  for (const Transform* at = &collider.GetTransform(); at && at != &body; at = at->Parent()) {
    point = at->LocalPosition() + at->LocalRotation() * (at->LocalScale() * point);
    turn = at->LocalRotation() * turn;
  }
  position = body.LossyScale() * point;
  rotation = turn;
}

// Whether two world matrices are the same to the bit: what tells scenery that has not moved. A zero
// of the other sign only costs one needless placement, and a NaN no longer one every step.
bool SameMatrix(const Mat4& a, const Mat4& b) {
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what is compared
  return std::memcmp(glm::value_ptr(a), glm::value_ptr(b), sizeof(Mat4)) == 0;
}

// A body's world placement. An object at the root is placed by its local values, exactly what its
// world matrix would give back; reading them spares the step that matrix (whoever draws the object
// makes it once a frame, not once a step).
void WorldPose(const Transform& transform, Vec3& position, Quat& rotation) {
  if (transform.Parent()) {
    position = transform.Position();
    rotation = transform.Rotation();
  } else {
    position = transform.LocalPosition();
    rotation = transform.LocalRotation();
  }
}

} // namespace

void PhysicsWorld::GatherMembers(GameObject& object, const Rigidbody& body, std::vector<Collider*>& found) {
  for (Rigidbody* other : object.GetComponents<Rigidbody>())
    if (other != &body && other->registered)
      return;
  for (Collider* collider : object.GetComponents<Collider>())
    if (collider->registered)
      found.push_back(collider);
  for (Transform* child : object.GetTransform().Children())
    GatherMembers(child->Owner(), body, found);
}

void PhysicsWorld::MakeShape(Collider& collider) {
  collider.builtScale = collider.GetTransform().LossyScale();
  collider.shape = collider.MakeShape(glm::abs(collider.builtScale));
  if (!collider.standalone)
    collider.standalone = std::make_unique<btCollisionObject>();
  collider.standalone->setCollisionShape(collider.shape.get());
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
  DetachBody(body);
  std::vector<Collider*> gathered;
  GatherMembers(body.Owner(), body, gathered);
  std::vector<Collider*> solids;
  std::vector<Collider*> zones;
  for (Collider* collider : gathered) {
    DetachCollider(*collider); // from scenery, or from a body it belonged to until now
    MakeShape(*collider);
    PlacementInBody(*collider, body.GetTransform(), collider->placeInBody, collider->turnInBody);
    collider->attachedBody = &body;
    (collider->IsTrigger() ? zones : solids).push_back(collider);
  }
  body.members = solids;
  body.members.insert(body.members.end(), zones.begin(), zones.end());
  body.solids = solids;

  btCollisionShape* shape = body.compound.get();
  if (solids.size() == 1 && solids.front()->placeInBody == Vec3(0.f) &&
      solids.front()->turnInBody == Quat(1.f, 0.f, 0.f, 0.f)) {
    shape = solids.front()->shape.get(); // the usual case, without a compound's extra work
  } else {
    for (Collider* solid : solids)
      body.compound->addChildShape(ToBullet(solid->placeInBody, solid->turnInBody), solid->shape.get());
  }
  body.body->setCollisionShape(shape);
  body.ApplySettings();

  Transform& transform = body.GetTransform();
  body.writtenPosition = transform.Position();
  body.writtenRotation = transform.Rotation();
  body.body->setCenterOfMassTransform(ToBullet(body.writtenPosition, body.writtenRotation));
  const uint32_t owner = body.Owner().Slot();
  const int motion = !body.detectCollisions || solids.empty() ? Nothing
                     : body.isKinematic                       ? KinematicSolid
                                                              : DynamicSolid;
  body.body->setUserIndex(motion);
  body.body->setUserIndex2(static_cast<int>(owner));
  bullet->world.addRigidBody(body.body.get());
  // Bodies never sleep: there are few of them, and a sleeping body would miss a support moved away.
  body.body->forceActivationState(DISABLE_DEACTIVATION);
  body.inWorld = true;

  const int zoneMotion = !body.detectCollisions ? Nothing : body.isKinematic ? KinematicZone : DynamicZone;
  for (Collider* zone : zones) {
    btCollisionObject& object = *zone->standalone;
    PrepareStandalone(*zone, object, zoneMotion,
                      btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                      owner);
    object.setWorldTransform(body.body->getWorldTransform() * ToBullet(zone->placeInBody, zone->turnInBody));
    bullet->world.addCollisionObject(&object);
    object.forceActivationState(DISABLE_DEACTIVATION);
    zone->standaloneInWorld = true;
  }
}

void PhysicsWorld::RebuildFixed(GameObject& object) {
  for (Collider* collider : object.GetComponents<Collider>()) {
    if (!collider->registered)
      continue;
    DetachCollider(*collider);
    MakeShape(*collider);
    AttachFixed(*collider);
  }
}

void PhysicsWorld::AttachFixed(Collider& collider) {
  btCollisionObject& object = *collider.standalone;
  const bool zone = collider.IsTrigger();
  PrepareStandalone(
      collider, object, zone ? FixedZone : FixedSolid,
      btCollisionObject::CF_STATIC_OBJECT |
          (zone ? btCollisionObject::CF_NO_CONTACT_RESPONSE : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK),
      collider.Owner().Slot());
  Transform& transform = collider.GetTransform();
  object.setWorldTransform(ToBullet(transform.TransformPoint(collider.center), transform.Rotation()));
  collider.placedMatrix = transform.WorldMatrix();
  bullet->world.addCollisionObject(&object);
  object.forceActivationState(ISLAND_SLEEPING);
  collider.standaloneInWorld = true;
}

// ---- keeping Bullet and the Transforms in step ----

void PhysicsWorld::Sync() {
  EnsureWorld();
  for (Collider* collider : colliders) {
    Transform& transform = collider->GetTransform();
    if (!collider->shape) {
      Rebuild(collider->Owner());
      continue;
    }
    if (Rigidbody* body = collider->attachedBody) {
      // Unmoved since the last look (a resting or kinematic bouncer, by far the usual case): its
      // size and its place in the body are as they were.
      const Mat4& world = transform.WorldMatrix();
      if (SameMatrix(world, collider->checkedMatrix))
        continue;
      collider->checkedMatrix = world;
      if (transform.LossyScale() != collider->builtScale) {
        Rebuild(collider->Owner());
      } else if (&body->Owner() != &collider->Owner()) {
        // A collider on a child object: its place under the body may have been changed by code.
        Vec3 position;
        Quat rotation;
        PlacementInBody(*collider, body->GetTransform(), position, rotation);
        if (position != collider->placeInBody || rotation != collider->turnInBody)
          Rebuild(body->Owner());
      }
      continue;
    }
    // Scenery. Its world matrix is cached and holds its size and place, so an unchanged one, by far
    // the usual case, needs nothing more: no scale walk up the hierarchy, no new pose.
    if (collider->standaloneInWorld && SameMatrix(transform.WorldMatrix(), collider->placedMatrix))
      continue;
    if (transform.LossyScale() != collider->builtScale)
      Rebuild(collider->Owner());
    else if (collider->standaloneInWorld)
      PlaceFixed(*collider);
  }
  RebuildPending();
  // Zones went with their bodies at the end of the last step, and a rebuilt body placed its own.
  if (PlaceBodies())
    PlaceZones(false);
}

bool PhysicsWorld::PlaceBodies() {
  bool moved = false;
  for (Rigidbody* body : bodies) {
    body->placedBySync = false;
    if (!body->inWorld)
      continue;
    // An unchanged world matrix is an unchanged pose: no walk up the hierarchy for it.
    const Mat4& world = body->GetTransform().WorldMatrix();
    if (SameMatrix(world, body->checkedMatrix))
      continue;
    body->checkedMatrix = world;
    Vec3 position;
    Quat rotation;
    WorldPose(body->GetTransform(), position, rotation);
    if (position == body->writtenPosition && rotation == body->writtenRotation)
      continue;
    body->writtenPosition = position;
    body->writtenRotation = rotation;
    const btTransform pose = ToBullet(position, rotation);
    if (body->isKinematic)
      body->body->setWorldTransform(pose); // Bullet turns the move into the body's velocity
    else
      body->body->setCenterOfMassTransform(pose); // moved by code: a jump that keeps the velocity
    bullet->world.updateSingleAabb(body->body.get());
    body->placedBySync = true;
    moved = true;
  }
  return moved;
}

void PhysicsWorld::PlaceFixed(Collider& collider) {
  const Transform& transform = collider.GetTransform();
  collider.placedMatrix = transform.WorldMatrix();
  btCollisionObject& object = *collider.standalone;
  object.setWorldTransform(ToBullet(transform.TransformPoint(collider.center), transform.Rotation()));
  bullet->world.updateSingleAabb(&object);
  // Scenery that moves may have been put under a body by code: it then belongs to the body.
  if (OwningBody(collider.Owner()))
    Rebuild(collider.Owner());
}

void PhysicsWorld::PlaceZones(bool afterStep) {
  for (Collider* collider : colliders) {
    if (!collider->standaloneInWorld || !collider->attachedBody)
      continue;
    const Rigidbody& body = *collider->attachedBody;
    if (afterStep ? body.isKinematic || !(body.awakeAtStepStart || body.body->isActive())
                  : !body.placedBySync)
      continue;
    btCollisionObject& object = *collider->standalone;
    object.setWorldTransform(collider->attachedBody->body->getWorldTransform() *
                             ToBullet(collider->placeInBody, collider->turnInBody));
    bullet->world.updateSingleAabb(&object);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* body : bodies) {
    if (!body->inWorld || body->isKinematic)
      continue;
    if (!body->awakeAtStepStart && !body->body->isActive())
      continue; // slept through the step: where it was
    const btTransform& pose = body->body->getWorldTransform();
    Transform& transform = body->GetTransform();
    transform.SetPosition(ToEngine(pose.getOrigin()));
    transform.SetRotation(ToEngine(pose.getRotation()));
    // What the Transform reads back (a parent's inverse may round it), to tell a move by code.
    WorldPose(transform, body->writtenPosition, body->writtenRotation);
  }
}

// ---- the step ----

void PhysicsWorld::Step(float seconds) {
  if (Empty() || !(seconds > 0.f))
    return;
  Sync();
  for (Rigidbody* body : bodies)
    if (body->inWorld && !body->isKinematic) {
      body->stepStartVelocity = body->Velocity();
      body->awakeAtStepStart = body->body->isActive();
    }
  bullet->world.stepSimulation(seconds, 0); // no substeps: exactly one step of this length
  for (Rigidbody* body : bodies)
    if (body->inWorld && body->isKinematic)
      body->stepStartVelocity = body->Velocity(); // the move code made during this step
  WriteBack();
  PlaceZones(true);
  GatherContacts();
}

void PhysicsWorld::GatherContacts() {
  auto velocityBefore = [](const btCollisionObject* object) {
    if (object->getUserIndex3() == BodyObject)
      return static_cast<const Rigidbody*>(object->getUserPointer())->stepStartVelocity;
    const auto* collider = static_cast<const Collider*>(object->getUserPointer());
    return collider->attachedBody ? collider->attachedBody->stepStartVelocity : Vec3(0.f);
  };
  contacts.BeginStep();
  btDispatcher& dispatcher = *bullet->world.getDispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* objectA = manifold.getBody0();
    const btCollisionObject* objectB = manifold.getBody1();
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      Collider* a = ColliderOf(objectA, point.m_index0);
      Collider* b = ColliderOf(objectB, point.m_index1);
      if (!a || !b || a == b)
        continue;
      const Vec3 where =
          ToEngine((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
      contacts.Observe(*a, *b, where, ToEngine(point.m_normalWorldOnB), point.getDistance(),
                       point.getAppliedImpulse() > 0.f, velocityBefore(objectA), velocityBefore(objectB));
    }
  }
  contacts.EndStep();
}

// ---- queries and settings ----

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool includeZones) {
  const float length = glm::length(direction);
  if (Empty() || !(length > 0.f) || !std::isfinite(length) || !(maxDistance > 0.f))
    return std::nullopt;
  Sync();
  const Vec3 unit = direction / length;
  const float reach = std::min(maxDistance, MaxRayDistance);
  RayQuery query(layerMask, includeZones);
  bullet->world.rayTest(ToBullet(origin), ToBullet(origin + unit * reach), query);
  if (!query.collider)
    return std::nullopt;
  RaycastHit hit;
  hit.collider = query.collider;
  hit.distance = query.m_closestHitFraction * reach;
  hit.point = origin + unit * hit.distance;
  hit.normal = glm::normalize(ToEngine(query.normal));
  return hit;
}

void PhysicsWorld::SetGravity(const Vec3& value) {
  gravity = value;
  for (Rigidbody* body : bodies)
    body->ApplySettings();
}

} // namespace eng
