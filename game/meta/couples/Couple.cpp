/*
 * Describes one couple record and answers two questions about its kid: which figure to show and
 * what it earns. Figures are looked up by building resource paths from the ids and taking the
 * first that exists, while income comes from the current tuning by rarity.
 */
#include "game/meta/couples/Couple.h"

#include "engine/core/Registry.h"
#include "engine/io/Resources.h"
#include "game/core/GameSettings.h"

ZK_Couple::ZK_Couple(std::string name, Character::CharacterType type1, Character::CharacterType type2,
                     const std::string& /*child3D*/, const std::string& /*child2D*/, eng::Color color)
    : _type1(type1), _type2(type2), _childColor(color) {
  SetName(std::move(name));
}

// The name is reachable only through Name and SetName, so it passes through a local: a loaded
// value is stored, and one the call left alone is written back unchanged.
void ZK_Couple::Reflect(eng::Fields& fields) {
  std::string name = Name();
  fields.Field("name", name);
  SetName(std::move(name));
  fields.Field("_type1", _type1);
  fields.Field("_type2", _type2);
  fields.Field("_childColor", _childColor);
  fields.Field("_specialId", _specialId);
  fields.Field("_rarity", _rarity);
}

std::string ZK_Couple::FirstExisting(const std::string& own, const std::string& special,
                                     const std::string& fallback, bool countFallback) const {
  // An empty id would leave just the folder prefix, or prefix plus "Ui", as the path, so it is not
  // tried; the special id is guarded the same way.
  if (!Id().empty() && eng::Resources::Exists(own))
    return own;
  if (!_specialId.empty() && eng::Resources::Exists(special))
    return special;
  if (countFallback && eng::Resources::Exists(fallback))
    return fallback;
  return {};
}

std::string ZK_Couple::GetChild3D() const {
  return FirstExisting(Kid3DFolder + Id(), Kid3DFolder + _specialId, DefaultKid3D, true);
}

std::string ZK_Couple::GetChild2D() const {
  // An id "Foo" is looked up as "Game/Prefabs/Kid/2D/BabyFooUi".
  return FirstExisting(Kid2DFolder + Id() + "Ui", Kid2DFolder + _specialId + "Ui", DefaultKid2D, true);
}

// Uses the same search as GetChild3D, so the two agree on which figures count as the couple's own.
bool ZK_Couple::Has3D() const {
  return !FirstExisting(Kid3DFolder + Id(), Kid3DFolder + _specialId, {}, false).empty();
}

bool ZK_Couple::Has2D() const {
  return !FirstExisting(Kid2DFolder + Id() + "Ui", Kid2DFolder + _specialId + "Ui", {}, false).empty();
}

namespace {

// A rarity's coins per payout and seconds between payouts in the active tuning; none outside
// Usual..Epic.
struct RarityIncome {
  int coins = 0;
  float gap = 1.f;
};

// A rarity without a case here falls to the defaults, 0 coins with a gap of 1, so a newly added
// one needs its own line.
RarityIncome IncomeOf(ZK_RarityType rarity) {
  const ZK_GameSettingsData& tuning = ZK_GameSettings::Current();
  switch (rarity) {
  case ZK_RarityType::Usual:
    return {tuning.CoinUsualRarity, tuning.GapUsualRarity};
  case ZK_RarityType::Cool:
    return {tuning.CoinCoolRarity, tuning.GapCoolRarity};
  case ZK_RarityType::Super:
    return {tuning.CoinSuperRarity, tuning.GapSuperRarity};
  case ZK_RarityType::Rare:
    return {tuning.CoinRareRarity, tuning.GapRareRarity};
  case ZK_RarityType::Epic:
    return {tuning.CoinEpicRarity, tuning.GapEpicRarity};
  default:
    return {};
  }
}

} // namespace

int ZK_Couple::GetIncomeForRarity(ZK_RarityType rarity) { return IncomeOf(rarity).coins; }

float ZK_Couple::GapForRarity(ZK_RarityType rarity) { return IncomeOf(rarity).gap; }
