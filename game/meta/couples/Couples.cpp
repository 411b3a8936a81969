/*
 * Holds the list of couples, checks it while loading and answers lookups by id or by pair of
 * kinds. The load checks make ids and unordered pairs unique, which lets the lookups stop at the
 * first match. Sorting works on vectors the caller passes in, not on the stored list.
 */
#include "game/meta/couples/Couples.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"

#include <map>
#include <set>
#include <utility>

ENG_REGISTER_ASSET(ZK_Couples);

namespace {

std::string KindName(Character::CharacterType type) { return std::string(eng::EnumName(type)); }

// Puts the exact record into the load context before failing, for example
// "ZK_Couples._coupleList[3]._rarity".
[[noreturn]] void FailCouple(eng::Fields& fields, std::size_t index, const char* field,
                             const std::string& what) {
  eng::LoadContext& context = fields.Context();
  context.field = "ZK_Couples._coupleList[" + std::to_string(index) + "]." + field;
  context.Fail(what);
}

// Sorts from highest rarity to lowest: ranks 1, 3, 2 become 3, 2, 1 in the first pass. The passes
// never stop early, so the cost grows with the square of the length.
template <typename Couple, typename Read>
void BubbleByRarity(std::vector<Couple>& couples, Read rarityOf) {
  // n passes of neighbour swaps on a strictly lower rarity: equal rarities keep their order.
  const std::size_t n = couples.size();
  for (std::size_t pass = 0; pass < n; ++pass)
    for (std::size_t j = 0; j + 1 < n; ++j)
      if (rarityOf(couples[j]) < rarityOf(couples[j + 1]))
        std::swap(couples[j], couples[j + 1]);
}

} // namespace

void ZK_Couples::Reflect(eng::Fields& fields) {
  fields.Field("_coupleList", _coupleList);
  // The checks below apply to freshly loaded data only; other modes just visit the field.
  if (fields.GetMode() != eng::Fields::Mode::Load)
    return;
  std::set<std::string> ids;
  std::map<std::pair<Character::CharacterType, Character::CharacterType>, std::string> pairs;
  for (std::size_t i = 0; i < _coupleList.size(); ++i) {
    const ZK_Couple& couple = _coupleList[i];
    if (couple.Id().empty())
      FailCouple(fields, i, "name", "a couple needs an id");
    if (!ids.insert(couple.Id()).second)
      FailCouple(fields, i, "name", "the couple id \"" + couple.Id() + "\" is used twice");
    if (!rarity::HasViews(couple.Rarity()))
      FailCouple(fields, i, "_rarity",
                 "the couple \"" + couple.Id() + "\" needs a rarity from Usual to Epic");
    // A pair of values: minmax of the two returned kinds would hold references to temporaries.
    const std::pair<Character::CharacterType, Character::CharacterType> key =
        std::minmax(couple.Type1(), couple.Type2());
    // The key is ordered, so A + B and B + A collide, matching Pairs, which accepts either order.
    // On a collision emplace keeps the earlier entry, which lets the message name both couples.
    const auto [at, added] = pairs.emplace(key, couple.Id());
    if (!added)
      FailCouple(fields, i, "_type2",
                 "the pair " + KindName(key.first) + " + " + KindName(key.second) + " has two couples, \"" +
                     at->second + "\" and \"" + couple.Id() + "\"");
  }
}

// The records are stored by value, so the list hands Init on to each of them after its own.
void ZK_Couples::Init() {
  Data::Init();
  for (ZK_Couple& couple : _coupleList)
    couple.Init();
}

// The result points into the list, so it is valid only while the list lives and is not changed; an
// unknown id gives null.
const ZK_Couple* ZK_Couples::GetCoupleById(const std::string& id) const {
  for (const ZK_Couple& couple : _coupleList)
    if (couple.Id() == id)
      return &couple;
  return nullptr;
}

const ZK_Couple* ZK_Couples::GetCouple(Character::CharacterType a, Character::CharacterType b) const {
  for (const ZK_Couple& couple : _coupleList)
    if (couple.Pairs(a, b))
      return &couple;
  return nullptr;
}

std::string ZK_Couples::GetRandomChild() const {
  if (_coupleList.empty())
    return {};
  // The pick is used as an index unchecked, which relies on Range leaving out its upper bound: 5
  // couples need picks 0 to 4.
  const int pick = eng::Random::Range(0, static_cast<int>(_coupleList.size()));
  return _coupleList[static_cast<std::size_t>(pick)].GetChild3D();
}

// Moves the records themselves, so pointers into this vector may refer to different couples
// afterwards.
void ZK_Couples::SortByRarityStatic(std::vector<ZK_Couple>& couples) {
  BubbleByRarity(couples, [](const ZK_Couple& couple) { return static_cast<int>(couple.Rarity()); });
}

// Reorders only the pointers; none may be null, since each is dereferenced for its rarity.
void ZK_Couples::SortByRarityStatic(std::vector<const ZK_Couple*>& couples) {
  BubbleByRarity(couples, [](const ZK_Couple* couple) { return static_cast<int>(couple->Rarity()); });
}

// Gives null without a game master or its data, so callers must test it. Keep the returned pointer
// while using couples found through it.
std::shared_ptr<ZK_Couples> ZK_Couples::Current() {
  ZK_GameMaster* master = ZK_GameMaster::HasInstance() ? ZK_GameMaster::Instance() : nullptr;
  if (!master || !master->Data())
    return nullptr;
  return master->Data()->LoadData<ZK_Couples>();
}
