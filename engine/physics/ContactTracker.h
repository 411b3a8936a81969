#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Collider;

// The memory of which collider pairs touch, turned into notifications: a solid pair's contact
// enter once when it begins to touch, a zone pair's enter and exit. PhysicsWorld feeds it every
// contact point of a step; notifications wait until Deliver, after the step, so a component that
// destroys things in one never pulls the simulation out from under itself.
class ContactTracker {
public:
  // Before a step's contact points: every remembered pair waits to be seen again.
  void BeginStep();
  // One contact point of this step. separation is negative while the shapes overlap; pushed says
  // the solver pushed on it; normal points from b towards a; the velocities are each side's just
  // before the step.
  void Observe(Collider& a, Collider& b, const Vec3& point, const Vec3& normal, float separation, bool pushed,
               const Vec3& velocityA, const Vec3& velocityB);
  // After the step's points: pairs that began to touch become enter notifications, zone pairs that
  // were not seen again become exit notifications; a solid pair unseen for a few steps is over.
  void EndStep();

  // A collider left the simulation (switched off, deactivated, destroyed): its pairs end without an
  // exit, the way a thing that is gone cannot be left. Back on, it enters again.
  void Forget(const Collider& collider);
  void Clear();

  // Sends the waiting notifications to every component of both objects (and of a collider's body
  // object, when the collider sits on a child of it), skipping a side whose object or either
  // collider is gone by then.
  void Deliver();

  int PairCount() const { return static_cast<int>(pairs.size()); }

private:
  enum class Kind { ContactEnter, ZoneEnter, ZoneExit };

  struct Key {
    const Collider* low;
    const Collider* high;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool zone = false;
    bool entered = false; // enter was sent; a zone pair owes an exit when it comes apart
    bool seen = false;    // a point of the pair came in this step
    bool pushed = false;  // the solver pushed on a point of the pair in this step
    int unseenSteps = 0;  // steps in a row without a point (a solid pair is kept a little while)
    uint64_t serial = 0;  // creation order, so notifications come out the same way every run
    // The deepest point of this step, as a sees it.
    float separation = 0.f;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    Vec3 velocityA{0.f};
    Vec3 velocityB{0.f};
  };
  struct Notice {
    Kind kind = Kind::ContactEnter;
    uint64_t serial = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    Vec3 point{0.f};
    Vec3 normal{0.f}; // from b towards a
    Vec3 velocityA{0.f};
    Vec3 velocityB{0.f};
  };

  static void Send(const Notice& notice, bool toA);

  std::unordered_map<Key, Pair, KeyHash> pairs;
  std::vector<Notice> notices; // of the last step, in delivery order
  uint64_t nextSerial = 1;
};

} // namespace eng
