/*
 * Turns an authored monster list into checked entries, then answers lookups by monster ID. Loading
 * reads the listed fields first, then opens each entry's template document to copy out the
 * monster's ID, kind and icon, and checks the entry's numbers. The first problem found ends the
 * load with a message naming the entry and field. Lookups search the copied IDs, so they depend on
 * a finished load.
 */
#include "game/objects/monsters/MonstersData.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Registry.h"
#include "engine/io/Resources.h"

#include <optional>
#include <set>
#include <string>

ENG_REGISTER_ASSET(ZK_MonstersData);

namespace {

// What the list needs of a template's monster.
struct TemplateMonster {
  int id = 0;
  Character::CharacterType type = Character::CharacterType::Dog;
  std::string icon;
};

// Reads the monster component's ID and kind at a template's root, following "template" links (a
// few deep at most); empty with the reason when the template is missing, unreadable or carries no
// monster.
std::optional<TemplateMonster> ReadTemplateMonster(const std::string& path, std::string& why, int depth = 0) {
  std::string error;
  const auto document = eng::Resources::LoadDocument(path, error);
  if (!document) {
    why = error.empty() ? "no template \"" + path + "\"" : error;
    return std::nullopt;
  }
  const nlohmann::json& root = *document;
  if (root.contains("components") && root["components"].is_array())
    for (const nlohmann::json& component : root["components"]) {
      // The object test has to come first, because value() throws on JSON that is not an object.
      if (!component.is_object() || component.value("type", "") != "ZK_Monster")
        continue;
      TemplateMonster monster;
      // Without an "ID" the monster keeps 0, so two such templates in one list collide as
      // duplicates.
      if (const auto id = component.find("ID"); id != component.end()) {
        if (!id->is_number_integer()) {
          why = "the monster of \"" + path + "\" has no whole-number ID";
          return std::nullopt;
        }
        monster.id = id->get<int>();
      }
      if (const auto type = component.find("Type"); type != component.end()) {
        // A kind may be written as a member name or as a number from 0 to CharacterTypeCount - 1.
        // The range is tested before the cast, which would accept a number outside it.
        std::optional<Character::CharacterType> kind;
        if (type->is_string())
          kind = eng::EnumFromName<Character::CharacterType>(type->get<std::string>());
        else if (type->is_number_integer() && type->get<int>() >= 0 &&
                 type->get<int>() < Character::CharacterTypeCount)
          kind = static_cast<Character::CharacterType>(type->get<int>());
        if (!kind) {
          why = "the monster of \"" + path + "\" has an unknown Type";
          return std::nullopt;
        }
        monster.type = *kind;
      }
      // Unlike a bad ID or Type, an Icon that is not a string is ignored and leaves the path
      // empty.
      if (const auto icon = component.find("Icon"); icon != component.end() && icon->is_string())
        monster.icon = icon->get<std::string>();
      // The nearest monster component wins whole: fields it lacks take the defaults above, not the
      // linked template's values.
      return monster;
    }
  // Depth starts at 0, so at most four links are followed and five documents read; this also ends
  // a loop of templates that link to each other.
  if (depth < 4 && root.contains("template") && root["template"].is_string())
    return ReadTemplateMonster(root["template"].get<std::string>(), why, depth + 1);
  why = "the template \"" + path + "\" carries no ZK_Monster";
  return std::nullopt;
}

// Fails the load on one field of one entry, so the message names it like a field read.
[[noreturn]] void FailEntry(eng::Fields& fields, std::size_t index, const char* field,
                            const std::string& what) {
  eng::LoadContext& context = fields.Context();
  context.field = "ZK_MonstersData.Monsters[" + std::to_string(index) + "]." + field;
  context.Fail(what);
}

} // namespace

void ZK_MonsterData::Reflect(eng::Fields& fields) {
  fields.Field("MonsterTemplate", MonsterTemplate);
  fields.Field("StopMovingDistance", StopMovingDistance);
  fields.Field("StopCameraDistance", StopCameraDistance);
  fields.Field("CameraPosAfterShotShift", CameraPosAfterShotShift);
  fields.Field("OffsetXArrow", OffsetXArrow);
  fields.Field("ScaleIfShooted", ScaleIfShooted);
}

void ZK_MonstersData::Reflect(eng::Fields& fields) {
  fields.Field("Monsters", Monsters);
  // The template's values are not fields of an entry, so they are filled in on loading alone.
  if (fields.GetMode() != eng::Fields::Mode::Load)
    return;
  if (Monsters.empty())
    fields.Context().Fail("a monster list needs at least one entry in \"Monsters\"");
  std::set<int> ids;
  for (std::size_t i = 0; i < Monsters.size(); ++i) {
    ZK_MonsterData& entry = Monsters[i];
    if (entry.MonsterTemplate.Empty())
      FailEntry(fields, i, "MonsterTemplate", "an entry needs a monster template");
    std::string why;
    const std::optional<TemplateMonster> monster = ReadTemplateMonster(entry.MonsterTemplate.path, why);
    if (!monster)
      FailEntry(fields, i, "MonsterTemplate", why);
    // insert() reports false for an ID already in the set. Unique IDs matter because IndexOf stops
    // at its first match.
    if (!ids.insert(monster->id).second)
      FailEntry(fields, i, "MonsterTemplate",
                "monster ID " + std::to_string(monster->id) + " is listed twice");
    entry.TemplateID = monster->id;
    entry.TemplateType = monster->type;
    entry.TemplateIcon = monster->icon;
    // Written as a negated comparison so that NaN, which compares false with everything, fails
    // too; the checks below do the same.
    if (!(entry.StopMovingDistance > 0.f))
      FailEntry(fields, i, "StopMovingDistance", "must be above 0");
    if (!(entry.StopCameraDistance > 0.f))
      FailEntry(fields, i, "StopCameraDistance", "must be above 0");
    if (!(entry.OffsetXArrow >= 0.f))
      FailEntry(fields, i, "OffsetXArrow", "must be 0 or more");
    if (!(entry.ScaleIfShooted.x > 0.f && entry.ScaleIfShooted.y > 0.f && entry.ScaleIfShooted.z > 0.f))
      FailEntry(fields, i, "ScaleIfShooted", "each axis must be above 0");
  }
}

int ZK_MonstersData::IndexOf(int monsterId) const {
  for (std::size_t i = 0; i < Monsters.size(); ++i)
    if (Monsters[i].TemplateID == monsterId)
      return static_cast<int>(i);
  return -1;
}

const ZK_MonsterData* ZK_MonstersData::GetMonsterDataByID(int monsterId) const {
  const int index = IndexOf(monsterId);
  // Points into Monsters, so it holds only as long as that vector is left unchanged.
  return index < 0 ? nullptr : &Monsters[static_cast<std::size_t>(index)];
}
