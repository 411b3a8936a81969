#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/RunWide.h"
#include "game/core/Character.h"
#include "game/core/Data.h"

#include <memory>
#include <string>
#include <vector>

// One monster of the run's list: the template to make and the numbers that place it. The spawner
// copies them onto the monster it makes.
struct ZK_MonsterData {
  eng::ResourcePath MonsterTemplate;      // a template whose root carries ZK_Monster
  float StopMovingDistance = 2000.f;      // arrow flight (world units) while the monster runs ahead; above 0
  float StopCameraDistance = 250.f;       // tip distance at which the camera turns to watch the shot; above 0
  eng::Vec3 CameraPosAfterShotShift{0.f}; // camera place after the shot, from the monster
  float OffsetXArrow = 3250.f;            // how far ahead of the arrow it runs; 0 or more
  eng::Vec3 ScaleIfShooted{1.f};          // its scale once all its kids are made; each axis above 0

  // The template's monster ID and kind, read from the template when the list loads (not authored
  // here, so the two cannot disagree).
  int TemplateID = 0;
  Character::CharacterType TemplateType = Character::CharacterType::Dog;
  std::string TemplateIcon; // the template's Icon: a picture's resource path, may be empty

  void Reflect(eng::Fields& fields);
};

// The ordered monster list of a run. An entry's index is how many kids its monster can have, and a
// monster's couples are formed with the monsters listed before it. Authored as
// "Data/ZK_MonstersData"; never written at run time.
class ZK_MonstersData : public Data {
  ENG_TYPE(ZK_MonstersData)
public:
  // The list the spawner of the current scene uses (the matching screen reads the same one); set
  // when the spawner is made, empty before.
  static inline eng::RunWide<std::shared_ptr<ZK_MonstersData>> Current{nullptr};

  // Fails the load naming the entry and field on an empty list, an entry without a loadable
  // monster template, two entries of one ID, or a number out of its range.
  void Reflect(eng::Fields& fields) override;

  // The index of the first entry whose template has this ID, or -1.
  int IndexOf(int monsterId) const;
  // The entry of a monster ID, or null.
  const ZK_MonsterData* GetMonsterDataByID(int monsterId) const;

  std::vector<ZK_MonsterData> Monsters;
};
