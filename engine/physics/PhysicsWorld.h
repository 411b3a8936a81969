#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// The Bullet simulation behind Physics and the physics components: which colliders and bodies are
// in it, how they map onto Bullet objects, the step, the contact memory.
//
// Components join in OnEnable and leave in OnDisable / OnDestroy, so Engine::Reset (which destroys
// every object) empties it. Leaving takes effect at once; joining and changes are applied lazily,
// before the next step or ray cast, by rebuilding the Bullet objects of the objects concerned.
// Once the last member has left, the next one gets a fresh Bullet world, so a run after a Reset
// repeats the first one exactly.
class PhysicsWorld {
public:
  static PhysicsWorld& Get();
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Membership.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // The last word of a component whose object is being freed (it left in OnDisable already; this
  // only makes sure nothing points at it).
  void Discard(Collider& collider);
  void Discard(Rigidbody& body);
  // Something about an object's colliders or body changed: the Bullet objects of its body (or, if
  // it has none, its own) are made again before the next step. Contacts that still hold carry on
  // without a new enter.
  void Rebuild(GameObject& object);
  // A collider's pairs mean something else now (it turned from solid to zone or back).
  void ForgetContacts(const Collider& collider) { contacts.Forget(collider); }

  // One simulation step of the given game seconds; the contacts it made wait for DeliverContacts.
  void Step(float seconds);
  void DeliverContacts() { contacts.Deliver(); }

  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    uint32_t layerMask, bool includeZones);

  const Vec3& Gravity() const { return gravity; }
  void SetGravity(const Vec3& value);

  int BodyCount() const { return static_cast<int>(bodies.size()); }
  int ColliderCount() const { return static_cast<int>(colliders.size()); }
  // Bullet objects in the simulation now (bodies, fixed colliders, zones), for tests.
  int SimulatedObjectCount() const;
  int ContactPairCount() const { return contacts.PairCount(); }
  // Bullet's world as the last step left it (null before the first member joins): what a benchmark
  // copies to step the same bodies without the component layer.
  const btDiscreteDynamicsWorld* Simulation() const;

  // What a Bullet object's user index 3 says its user pointer is.
  enum ObjectKind : int {
    ColliderObject = 1, // a Collider's own object: a fixed collider or a zone
    BodyObject = 2,     // a Rigidbody's body, its shape made of the solids on its object
  };
  // The collider a Bullet object (and, for a body's compound shape, child index) stands for.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  // The Rigidbody in the simulation that an object's colliders belong to: on the object or its
  // nearest ancestor with one. Null for fixed scenery.
  static Rigidbody* OwningBody(GameObject& object);

private:
  struct Bullet; // Bullet's world with its broadphase, dispatcher, solver and pair filter

  bool Empty() const { return colliders.empty() && bodies.empty(); }
  // Brings the Bullet objects up to date: scale and placement changes, pending rebuilds, poses
  // moved by code.
  void Sync();
  void EnsureWorld();
  void RebuildPending();
  void RebuildBody(Rigidbody& body);
  void RebuildFixed(GameObject& object);
  // Takes a body and everything moving with it out of the simulation.
  void DetachBody(Rigidbody& body);
  // Takes one collider out, and the body whose shape held it (that body is rebuilt).
  void DetachCollider(Collider& collider);
  void AttachFixed(Collider& collider);
  void MakeShape(Collider& collider);
  // The colliders a body gathers: its object's and its descendants', down to objects with a body
  // of their own; only colliders in the simulation count.
  static void GatherMembers(GameObject& object, const Rigidbody& body, std::vector<Collider*>& found);
  // Puts the bodies that code moved where their Transforms now are; true when there was one.
  bool PlaceBodies();
  // Puts a fixed collider where its Transform now is.
  void PlaceFixed(Collider& collider);
  // Moves the zones on bodies with their bodies: after a step those of the bodies the step moved
  // (awake and not kinematic), otherwise those of the bodies the last sync placed.
  void PlaceZones(bool afterStep);
  void WriteBack();
  void GatherContacts();
  void AfterLeaving();

  std::unique_ptr<Bullet> bullet; // null until a member needs it
  bool freshWorldNeeded = false;  // the last member left: the next one starts a new Bullet world
  Vec3 gravity{0.f, -9.81f, 0.f};
  std::vector<Collider*> colliders;     // enabled colliders on active objects, in the order they came
  std::vector<Rigidbody*> bodies;       // enabled rigidbodies on active objects, in the order they came
  std::vector<Ref<GameObject>> pending; // objects to rebuild before the next step or ray cast
  ContactTracker contacts;
};

} // namespace eng
