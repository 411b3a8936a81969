#pragma once

#include "engine/core/RunWide.h"

// The two monsters the love cut scene brings together, handed over by the matching screen just
// before it loads the scene: the chosen partner on the left, the monster just shot on the right.
// -1 until a pair was chosen in this process.
struct ZK_CutScenePair {
  static inline eng::RunWide<int> LeftMonsterID{-1};
  static inline eng::RunWide<int> RightMonsterID{-1};
};
