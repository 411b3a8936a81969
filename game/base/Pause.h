#pragma once

// Whether the player has paused the run. The pause window sets it while it is open; everything
// that runs on the real clock during a run (the camera's moves, the arrow's spin, the fog fades)
// stands still while it is set.
struct ZK_Pause {
  static inline bool IsActive = false;
};
