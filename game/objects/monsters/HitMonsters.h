#pragma once

#include <vector>

// The monsters the player has hit, kept for the matching screen: monster 0 (seeded the first time
// the list is read) and every monster shot since, in the order of its first shot, each once. Saved
// in the profile variable "ZK_HitMonsters" at every change.
class ZK_HitMonsters {
public:
  // The monster every list starts with.
  static constexpr int SeedMonsterId = 0;

  // The saved list, seeded with monster 0 when it does not hold it yet (then saved).
  static std::vector<int> Ids();
  // The ID is not in the list yet.
  static bool IsFirstShot(int monsterId);
  // Appends an ID not in the list yet and saves; false (nothing written) when it is there already.
  static bool Add(int monsterId);
  // Fewer than two IDs: only the seeded monster, so there is nothing to match it with.
  static bool IsEmpty();
};
