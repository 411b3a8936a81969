/*
 * Answers whether two monster kinds already have a kid through two lookups: CoupleOf finds their
 * couple in the current couples list, then IsMade asks the player's profile for that couple's ID.
 */
#include "game/meta/matching/MatchingKids.h"

#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "game/core/GameMaster.h"
#include "game/meta/couples/Couples.h"
#include "game/persistence/Profile.h"

ENG_REGISTER_COMPONENT(ZK_MatchingKids);

void ZK_MatchingKids::Awake() { eng::Services::Provide<ZK_MonsterKids>(this); }

const ZK_Couple* ZK_MatchingKids::CoupleOf(Character::CharacterType a, Character::CharacterType b) {
  const std::shared_ptr<ZK_Couples> couples = ZK_Couples::Current();
  return couples ? couples->GetCouple(a, b) : nullptr;
}

// Without a player profile, a couple counts as not made.
bool ZK_MatchingKids::IsMade(const ZK_Couple& couple) {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  return profile && profile->HasKid(couple.Id());
}

bool ZK_MatchingKids::HasKid(Character::CharacterType a, Character::CharacterType b) const {
  const ZK_Couple* couple = CoupleOf(a, b);
  return couple && IsMade(*couple);
}
