/*
 * Keeps an ordered, duplicate-free list of monster IDs in the player's profile, reading it afresh
 * on every call. Queries go through Ids, so even a plain check can write the seed; without a
 * profile they see just that seed.
 */
#include "game/objects/monsters/HitMonsters.h"

#include "game/core/GameMaster.h"
#include "game/persistence/Profile.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<int>& ids, int monsterId) {
  return std::ranges::find(ids, monsterId) != ids.end();
}

void Save(const std::vector<int>& ids) {
  if (Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(ProfileVariableType::ZK_HitMonsters, ids, true);
}

} // namespace

std::vector<int> ZK_HitMonsters::Ids() {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  std::vector<int> ids = profile
                             ? profile->LoadDefault<std::vector<int>>(ProfileVariableType::ZK_HitMonsters, {})
                             : std::vector<int>{};
  if (!Holds(ids, SeedMonsterId)) {
    ids.insert(ids.begin(), SeedMonsterId);
    Save(ids);
  }
  return ids;
}

bool ZK_HitMonsters::IsFirstShot(int monsterId) { return !Holds(Ids(), monsterId); }

bool ZK_HitMonsters::Add(int monsterId) {
  std::vector<int> ids = Ids();
  if (Holds(ids, monsterId))
    return false;
  ids.push_back(monsterId);
  Save(ids);
  return true;
}

// A list of [0] has size 1 and counts as empty; [0, 4] does not.
bool ZK_HitMonsters::IsEmpty() { return Ids().size() < 2; }
