#pragma once
#include "engine/core/RunWide.h"
// The pair the matching screen hands to the love cut scene; -1 until a pair is chosen.
struct ZK_CutScenePair {
  static inline eng::RunWide<int> LeftMonsterID{-1};
  static inline eng::RunWide<int> RightMonsterID{-1};
};
