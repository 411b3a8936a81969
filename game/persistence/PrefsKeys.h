#pragma once

#include <string>

// The preference keys other parts of the game keep plain integers under (not JSON text through
// PrefsStorage), listed in one place so that no key is used twice. Beside each: the default its
// readers pass.
struct PrefsKeys {
  // The current run number; default 1.
  static constexpr const char* Try = "Try";
  // The bow's shot counter; default 1.
  static constexpr const char* ZK_Try = "ZK_Try";
  // The upgrade steps; default 1 each.
  static constexpr const char* ZK_Power = "ZK_Power";
  static constexpr const char* ZK_Bounce = "ZK_Bounce";
  static constexpr const char* ZK_Income = "ZK_Income";
  // An upgrade purchase not yet settled (JSON text, see game/economy/ImprovementPurchase.h); absent
  // when none.
  static constexpr const char* ZK_ImprovementPurchase = "ZK_ImprovementPurchase";
  // The opening has been watched at least once (1), so a tap may skip it; default 0.
  static constexpr const char* OpeningSeen = "OpeningSeen";
  // Which bouncer layout the road takes next; default 0.
  static constexpr const char* NextBouncersOnMapIndex = "NextBouncersOnMapIndex";

  // The kids counted for a monster; default 0. The key's presence alone marks the monster as shot.
  static std::string MonsterShootKey(int monsterId) { return std::to_string(monsterId) + "_Shoot"; }
};
