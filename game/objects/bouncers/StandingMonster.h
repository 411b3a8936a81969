#pragma once

// What a bouncer needs of a monster: whether it stands on the ground right now. A bouncer that
// overlaps a standing monster blows up, so the monster never stands inside a slime or a balloon.
// The monster class derives from it beside its other bases.
class ZK_StandingMonster {
public:
  virtual ~ZK_StandingMonster() = default;
  virtual bool IsStanding() const = 0;
};
