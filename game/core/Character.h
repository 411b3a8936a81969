#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "game/core/Data.h"

#include <string>
#include <vector>

// One entry of the character catalogue. No rule reads these; the CharacterType enumeration is
// what monsters and couples share.
class Character : public Data {
  ENG_TYPE(Character)
public:
  // Every character kind; the values are stored in saves and tables, so members never move, and
  // authored data may name them (the table below Character), so members are never renamed either.
  enum class CharacterType {
    Eur,
    Afr,
    Ork,
    Dog,
    Cat,
    Horse,
    Sheep,
    Cow,
    Chicken,
    Lion,
    Goat,
    Pig,
    AmongUs,
    Ankha,
    Spider,
    Toucan,
    Alien,
    AlienGray,
    Bat,
    Gorilla,
    It,
    Terminator,
    FNFGirlfriend,
    JasonVoorhees,
    Skeleton,
    Vampire,
    Witch,
    Wolf,
    HuggyWuggy,
    Hulk,
    Superman,
    Tiger,
    Bear,
    Raccon,
    Monkey,
    Fennec,
    Cyclops,
    Stickman1,
    Stickman2,
    Stickman3,
    Dolphin,
    Mooshroom,
    CartoonDog,
    Octopus,
    Shark,
    Zebra,
    Sirenhead,
    Bendy,
    DollSquidGame,
    HarleyQueen,
    SpongeBob,
    Steve,
    Alex,
    EnderPortalBlock,
    Zombie,
    Devil,
    Succube,
    Snake,
    Cerberus,
    Rodney,
    Walle,
    Eva,
    Woodpecker,
    Penguin,
    Parrot,
    Owl,
    Flamingo,
    Eagle,
    Deer,
    Angel,
    Unicorn,
    Phoenix,
    Knight,
    Chmonya,
    Mike,
    // This game's own monster kinds.
    ZK_Barlog,
    ZK_Cthulhu,
    ZK_Dragon,
    ZK_Elephant,
    ZK_Giraffe,
    ZK_Godzilla,
    ZK_Kingkong,
    ZK_Megalodon,
    ZK_Megawomen,
    ZK_Trex,
  };
  static constexpr int CharacterTypeCount = 85;

  enum class SexType { Male = 0, Female = 1, Hermaphrodite = 2 };
  enum class CharacterEyeType { Usual = 0, Love = 1, Wonder = 2, Dead = 3 };

  // A group of eyes of one kind.
  struct Eye {
    int Count = 0;
    CharacterEyeType Type = CharacterEyeType::Usual;
    void Reflect(eng::Fields& fields);
  };

  void Reflect(eng::Fields& fields) override;

  const std::string& Id() const { return Name(); }
  CharacterType Type() const { return _type; }
  SexType Sex() const { return _sex; }
  const std::vector<Eye>& Eyes() const { return _eyes; }
  // Only a hermaphrodite can be the character shown for an ad.
  bool IsADSCharacter() const { return _sex == SexType::Hermaphrodite && _isADSCharacter; }

private:
  std::vector<Eye> _eyes;
  CharacterType _type = CharacterType::Eur;
  SexType _sex = SexType::Male;
  bool _isADSCharacter = false;
};

static_assert(static_cast<int>(Character::CharacterType::ZK_Barlog) == 75);
static_assert(static_cast<int>(Character::CharacterType::ZK_Trex) == Character::CharacterTypeCount - 1);

// Data names a character kind, a sex or an eye by its member's name ("ZK_Dragon") or by its number.
ENG_ENUM_NAMES(Character::CharacterType, Eur, Afr, Ork, Dog, Cat, Horse, Sheep, Cow, Chicken, Lion, Goat, Pig,
               AmongUs, Ankha, Spider, Toucan, Alien, AlienGray, Bat, Gorilla, It, Terminator, FNFGirlfriend,
               JasonVoorhees, Skeleton, Vampire, Witch, Wolf, HuggyWuggy, Hulk, Superman, Tiger, Bear, Raccon,
               Monkey, Fennec, Cyclops, Stickman1, Stickman2, Stickman3, Dolphin, Mooshroom, CartoonDog,
               Octopus, Shark, Zebra, Sirenhead, Bendy, DollSquidGame, HarleyQueen, SpongeBob, Steve, Alex,
               EnderPortalBlock, Zombie, Devil, Succube, Snake, Cerberus, Rodney, Walle, Eva, Woodpecker,
               Penguin, Parrot, Owl, Flamingo, Eagle, Deer, Angel, Unicorn, Phoenix, Knight, Chmonya, Mike,
               ZK_Barlog, ZK_Cthulhu, ZK_Dragon, ZK_Elephant, ZK_Giraffe, ZK_Godzilla, ZK_Kingkong,
               ZK_Megalodon, ZK_Megawomen, ZK_Trex);
ENG_ENUM_NAMES(Character::SexType, Male, Female, Hermaphrodite);
ENG_ENUM_NAMES(Character::CharacterEyeType, Usual, Love, Wonder, Dead);
static_assert(eng::EnumNames<Character::CharacterType>::Names.size() == Character::CharacterTypeCount,
              "every character kind has its name");

// Defined after the tables: a field read before its enumeration's table would be read as a number
// only.
inline void Character::Eye::Reflect(eng::Fields& fields) {
  fields.Field("Count", Count);
  fields.Field("Type", Type);
}
