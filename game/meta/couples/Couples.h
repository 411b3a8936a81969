#pragma once

#include "game/core/Data.h"
#include "game/meta/couples/Couple.h"

#include <memory>
#include <string>
#include <vector>

// The catalogue of every kid in the game: the ordered couples list, authored as "Data/ZK_Couples".
// Order matters: lookups return the first match and the collection shows kids in this order.
//
// A list that breaks the authored rules fails its load naming the pair or id: two couples with one
// id, an empty id, two couples of one pair of kinds, or a rarity outside Usual..Epic.
class ZK_Couples : public Data {
  ENG_TYPE(ZK_Couples)
public:
  void Reflect(eng::Fields& fields) override;
  void Init() override;

  std::vector<ZK_Couple>& CoupleList() { return _coupleList; }
  const std::vector<ZK_Couple>& CoupleList() const { return _coupleList; }

  // The first couple of this id (exact, case included), or null.
  const ZK_Couple* GetCoupleById(const std::string& id) const;
  // The first couple of the two kinds, in either order, or null.
  const ZK_Couple* GetCouple(Character::CharacterType a, Character::CharacterType b) const;
  // The 3D figure of a couple drawn uniformly from the list (the game's random stream); empty when
  // the list is empty.
  std::string GetRandomChild() const;

  // Rarest first; equal rarities keep their list order.
  void SortByRarity() { SortByRarityStatic(_coupleList); }
  static void SortByRarityStatic(std::vector<ZK_Couple>& couples);
  static void SortByRarityStatic(std::vector<const ZK_Couple*>& couples);

  // The list of the running game (the game master's data registry), or null before it exists.
  static std::shared_ptr<ZK_Couples> Current();

private:
  std::vector<ZK_Couple> _coupleList;
};
