#pragma once

#include "engine/core/Fields.h"

namespace eng {

// How a collider's surface answers a hit: how much of the speed comes back out, and how much it
// holds on to things sliding along it. A slime is all bounce, a mushroom cap a little less.
struct PhysicsMaterial {
  // Share of the approach speed kept after a hit, 0 (dead stop) to 1 (no loss). Two surfaces use
  // the larger value, so one bouncy slime bounces whatever lands on it.
  float bounciness = 0.f;
  // Coulomb friction coefficient, 0 (ice) and up. Two surfaces use the geometric mean, so one
  // frictionless surface makes the pair slide.
  float friction = 0.6f;

  void Reflect(Fields& fields) {
    fields.Field("bounciness", bounciness);
    fields.Field("friction", friction);
  }
};

} // namespace eng
