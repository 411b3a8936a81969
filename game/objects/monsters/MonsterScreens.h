#pragma once

#include "engine/core/Component.h"
#include "game/core/Character.h"
#include "game/objects/monsters/HitMonsters.h"

class ZK_Monster;

// What a shot monster asks of the screens above the run. Each offers itself when it wakes
// (eng::Services::Provide<...>(this)); without one the monster falls back as noted.

// The matching screen: pairs the shot monster with one hit before. Without it a shot ends the run
// on the completion view.
class ZK_MonsterMatchingScreen : public eng::Component {
public:
  // Records the monster just hit (before SetShotMonster); the plain hit list by default.
  virtual void AddMonsterToMatchingList(int monsterId) { ZK_HitMonsters::Add(monsterId); }
  // Nothing to pair the monster with: the run ends on the completion view instead of Show.
  virtual bool MonstersListIsEmpty() const { return ZK_HitMonsters::IsEmpty(); }
  // The monster just shot, the one the screen opens for.
  virtual void SetShotMonster(ZK_Monster& monster) = 0;
  virtual void Show() = 0;
};

// The kids made so far, by couple. Without it no couple exists, so every monster but the first of
// the list still has kids to come.
class ZK_MonsterKids : public eng::Component {
public:
  // The couple of these two kinds exists and its kid has been made.
  virtual bool HasKid(Character::CharacterType a, Character::CharacterType b) const = 0;
};
