#pragma once

#include "engine/core/Math.h"
#include "game/core/Character.h"
#include "game/core/Data.h"
#include "game/meta/couples/RarityType.h"

#include <string>

// Two monster kinds and the kid they make: its rarity (fixed, never rolled) and its two figures,
// found by path from the couple's id. One record of the couples list; its name is its id, the text
// saves keep.
class ZK_Couple : public Data {
  ENG_TYPE(ZK_Couple)
public:
  // Where the figures live: 3D figures are Kid3DFolder + name, 2D ones Kid2DFolder + name + "Ui".
  static constexpr const char* Kid3DFolder = "Game/Prefabs/Kid/3D/Baby";
  static constexpr const char* Kid2DFolder = "Game/Prefabs/Kid/2D/Baby";
  // The fallback figures a couple without its own shows.
  static constexpr const char* DefaultKid3D = "Game/Prefabs/Kid/3D/BabyEur";
  static constexpr const char* DefaultKid2D = "Game/Prefabs/Kid/2D/BabyEurUi";

  ZK_Couple() = default;
  // For tooling: the two template arguments are not kept (figures are always found by path).
  ZK_Couple(std::string name, Character::CharacterType type1, Character::CharacterType type2,
            const std::string& child3D, const std::string& child2D, eng::Color color);

  // The record's fields; the name is read as "name".
  void Reflect(eng::Fields& fields) override;

  const std::string& Id() const { return Name(); }
  Character::CharacterType Type1() const { return _type1; }
  Character::CharacterType Type2() const { return _type2; }
  eng::Color ChildColor() const { return _childColor; }
  ZK_RarityType Rarity() const { return _rarity; }
  const std::string& SpecialId() const { return _specialId; }

  // Whether the couple is of these two kinds, in either order.
  bool Pairs(Character::CharacterType a, Character::CharacterType b) const {
    return (_type1 == a && _type2 == b) || (_type1 == b && _type2 == a);
  }

  // The template path of the kid's 3D figure: its own, else the special id's, else the default;
  // empty only when even the default is missing.
  std::string GetChild3D() const;
  // The same for the 2D interface figure.
  std::string GetChild2D() const;
  // Whether the own or the special figure exists (the default does not count).
  bool Has3D() const;
  bool Has2D() const;

  // Coins one payout of a kid of this rarity is worth before the income multiplier, read from the
  // active tuning at every call; 0 outside Usual..Epic.
  static int GetIncomeForRarity(ZK_RarityType rarity);
  // Seconds between two payouts of a kid of this rarity in the active tuning; 1 outside Usual..Epic.
  static float GapForRarity(ZK_RarityType rarity);

  // Test and tooling setters.
  void SetRarity(ZK_RarityType rarity) { _rarity = rarity; }
  void SetSpecialId(std::string specialId) { _specialId = std::move(specialId); }

private:
  std::string FirstExisting(const std::string& own, const std::string& special, const std::string& fallback,
                            bool countFallback) const;

  Character::CharacterType _type1 = Character::CharacterType::Eur;
  Character::CharacterType _type2 = Character::CharacterType::Eur;
  eng::Color _childColor{1.f, 1.f, 1.f, 1.f};
  std::string _specialId;
  ZK_RarityType _rarity = ZK_RarityType::Usual;
};
