#pragma once

#include "engine/core/Math.h"

// The bow's copy of the shot numbers of the tuning asset, made when the game scene's ZK_GameSettings
// wakes. Defaults are the bow's own: a bow that misses the copy keeps them.
struct BowTuning {
  eng::Vec2 FirstFlyDirection{1.f, 0.75f}; // launch direction before power and tension
  float FixYvelocityAscent = -20.f;        // slump fall-speed cap (negative, units per second)
  eng::Vec2 FixVelocityDiving{0.f, 0.f};   // velocity imposed every physics step of a dive
  float ThresholdPowerIsHigh = 0.f;        // Power × Tension at or above: a high-power shot
  float ThresholdPowerIsMiddle = 0.f;      // Power × Tension strictly above (and not high): middle
};
