#pragma once

#include "game/objects/monsters/MonsterScreens.h"

class ZK_Couple;

// The kids made so far, as the monsters ask about them: a pair of kinds has its kid when the
// game's couples list has a couple of the two and the profile owns that couple's kid. Sits beside
// the matching screen in the game scene and offers itself when it wakes.
class ZK_MatchingKids : public ZK_MonsterKids {
  ENG_TYPE(ZK_MatchingKids)
public:
  void Awake() override;

  bool HasKid(Character::CharacterType a, Character::CharacterType b) const override;

  // The couple of two kinds in the running game's list, or null (no list, or no such couple).
  static const ZK_Couple* CoupleOf(Character::CharacterType a, Character::CharacterType b);
  // The profile owns the kid of this couple.
  static bool IsMade(const ZK_Couple& couple);
};
