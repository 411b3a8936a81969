#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// What the bow's look-ahead and the arrow need of a monster standing in the arrow's way. Monsters
// derive from it; the arrow either flies into one (it is shot) or, once the monster has all its
// children, bounces off it.
class ZK_ArrowTarget : public eng::Component {
public:
  // The collider layer of a target that lets the arrow pass into it (a zone): the look-ahead ray,
  // which passes through zones, looks for these on that layer alone, so a pickup's zone in front
  // never hides a monster.
  static constexpr int ZoneLayer = 9;

  // True: the monster bounces the arrow off instead of being shot.
  virtual bool AllChildrenCreated() const = 0;
  // Distance of the arrow's tip at which the camera stops following to watch the shot.
  virtual float StopCameraDistance() const = 0;
  // Where the camera settles to watch the monster being shot (world space).
  virtual eng::Vec3 CameraPosAfterShot() const = 0;
  // The arrow stuck into it.
  virtual void Shoot() = 0;
  // The arrow bounced off it: it no longer touches anything.
  virtual void DisableCollider() = 0;
};

// What the look-ahead needs of the boss.
class ZK_BossTarget : public eng::Component {
public:
  virtual float StopCameraDistance() const = 0;
  // The arrow is about to reach it: stop moving.
  virtual void Stop() = 0;
};
