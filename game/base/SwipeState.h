#pragma once

// Whether the lane steering of the flight through space reads the finger. While it does, a press
// does not start a dive; the swipe controller sets it while it is active.
struct ZK_SwipeState {
  static inline bool IsActive = false;
};
