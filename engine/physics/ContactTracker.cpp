#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <functional>

namespace eng {

namespace {

// A solid pair begins to touch when the solver pushes on it or the shapes come this close: resting
// contacts hover around zero separation, and a pair that flickered in and out of "touching" would
// report a hit every step. The push matters for bouncy things: Bullet turns a body around just
// before the shapes meet, so a bouncing ball may never come closer. Once begun, a solid pair lasts
// while Bullet keeps any point of it.
constexpr float SolidEnterSeparation = 0.01f;
// Bullet can drop a resting solid pair's points for a step and find them again the next (a body
// made of several colliders resting exactly on a surface does it), so a solid pair is forgotten
// only after this many steps without a point; a ball that really bounces off stays away far
// longer.
constexpr int SolidGraceSteps = 3;
// A zone is entered once the shapes overlap and left once they are apart by more than this, so an
// object resting on a zone's edge does not flicker in and out either.
constexpr float ZoneEnterSeparation = 0.f;
constexpr float ZoneStaySeparation = 0.01f;

} // namespace

size_t ContactTracker::KeyHash::operator()(const Key& key) const {
  const size_t low = std::hash<const void*>{}(key.low);
  const size_t high = std::hash<const void*>{}(key.high);
  return low ^ (high + 0x9e3779b97f4a7c15ull + (low << 6) + (low >> 2));
}

void ContactTracker::BeginStep() {
  for (auto& [key, pair] : pairs)
    pair.seen = false;
}

void ContactTracker::Observe(Collider& a, Collider& b, const Vec3& point, const Vec3& normal,
                             float separation, bool pushed, const Vec3& velocityA, const Vec3& velocityB) {
  const bool zone = a.IsTrigger() || b.IsTrigger();
  if (zone && separation > ZoneStaySeparation)
    return;
  const Key key = &a < &b ? Key{&a, &b} : Key{&b, &a};
  auto found = pairs.find(key);
  if (found == pairs.end()) {
    Pair fresh;
    fresh.a = &a;
    fresh.b = &b;
    fresh.zone = zone;
    fresh.serial = nextSerial++;
    found = pairs.emplace(key, fresh).first;
  }
  Pair& pair = found->second;
  if (pair.seen && separation >= pair.separation) {
    pair.pushed = pair.pushed || pushed;
    return;
  }
  // Keep the deepest point of the step, told from the pair's own a.
  const bool flipped = pair.a != &a;
  pair.pushed = (pair.seen && pair.pushed) || pushed;
  pair.seen = true;
  pair.separation = separation;
  pair.point = point;
  pair.normal = flipped ? -normal : normal;
  pair.velocityA = flipped ? velocityB : velocityA;
  pair.velocityB = flipped ? velocityA : velocityB;
}

void ContactTracker::EndStep() {
  std::vector<Notice> exits;
  std::vector<Notice> enters;
  // Most pairs say nothing new in a step; a notice is made only for those that do.
  auto noticeOf = [](const Pair& pair, Kind kind) {
    Notice notice;
    notice.kind = kind;
    notice.serial = pair.serial;
    notice.a = pair.a;
    notice.b = pair.b;
    return notice;
  };
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& pair = it->second;
    if (!pair.seen) {
      if (!pair.zone && ++pair.unseenSteps <= SolidGraceSteps) {
        ++it;
        continue;
      }
      if (pair.zone && pair.entered)
        exits.push_back(noticeOf(pair, Kind::ZoneExit));
      it = pairs.erase(it);
      continue;
    }
    pair.unseenSteps = 0;
    const bool touching = pair.zone ? pair.separation <= ZoneEnterSeparation
                                    : pair.separation <= SolidEnterSeparation || pair.pushed;
    if (!pair.entered && touching) {
      pair.entered = true;
      Notice& notice = enters.emplace_back(noticeOf(pair, pair.zone ? Kind::ZoneEnter : Kind::ContactEnter));
      notice.point = pair.point;
      notice.normal = pair.normal;
      notice.velocityA = pair.velocityA;
      notice.velocityB = pair.velocityB;
    }
    ++it;
  }
  // Leaving one zone comes before entering the next, so "the zone I am in" reads right.
  auto bySerial = [](const Notice& x, const Notice& y) { return x.serial < y.serial; };
  std::sort(exits.begin(), exits.end(), bySerial);
  std::sort(enters.begin(), enters.end(), bySerial);
  notices.insert(notices.end(), exits.begin(), exits.end());
  notices.insert(notices.end(), enters.begin(), enters.end());
}

void ContactTracker::Forget(const Collider& collider) {
  std::erase_if(pairs, [&](const auto& entry) {
    return entry.first.low == &collider || entry.first.high == &collider;
  });
}

void ContactTracker::Clear() {
  pairs.clear();
  notices.clear();
}

void ContactTracker::Deliver() {
  // Callbacks may destroy, create and switch colliders, which changes the pairs but never this batch.
  std::vector<Notice> batch = std::move(notices);
  notices.clear();
  for (const Notice& notice : batch) {
    Send(notice, true);
    Send(notice, false);
  }
}

void ContactTracker::Send(const Notice& notice, bool toA) {
  const Ref<Collider>& self = toA ? notice.a : notice.b;
  const Ref<Collider>& other = toA ? notice.b : notice.a;
  if (!self || !other)
    return;
  // The collider's own object, and the body's object when the collider sits on a child of it (a
  // hit on the arrow's head is news to the arrow).
  std::vector<Ref<Component>> targets;
  for (Component* component : self->Owner().GetComponents<Component>())
    targets.emplace_back(component);
  if (Rigidbody* body = self->AttachedRigidbody(); body && &body->Owner() != &self->Owner())
    for (Component* component : body->Owner().GetComponents<Component>())
      targets.emplace_back(component);
  for (const Ref<Component>& target : targets) {
    if (!self || !other)
      return;
    if (!target)
      continue;
    switch (notice.kind) {
    case Kind::ContactEnter: {
      Contact contact;
      contact.collider = self.Get();
      contact.other = other.Get();
      contact.point = notice.point;
      contact.normal = toA ? notice.normal : -notice.normal;
      contact.relativeVelocity =
          toA ? notice.velocityB - notice.velocityA : notice.velocityA - notice.velocityB;
      target->OnContactEnter(contact);
      break;
    }
    case Kind::ZoneEnter:
      target->OnZoneEnter(*other);
      break;
    case Kind::ZoneExit:
      target->OnZoneExit(*other);
      break;
    }
  }
}

} // namespace eng
