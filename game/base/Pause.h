#pragma once

#include "engine/core/RunWide.h"
#include "engine/core/Time.h"

// Whether the player has paused the run. The pause window sets it while it is open; everything
// that runs on the real clock during a run (the camera's moves, the arrow's spin, the fog fades,
// the collider's switch-off, a combo boost) stands still while it is set.
struct ZK_Pause {
  static inline eng::RunWide<bool> IsActive{false};

  // The real seconds of this frame that count for a run's timers: none while paused.
  static float RunDelta() { return IsActive ? 0.f : eng::Time::RealDelta(); }
};
