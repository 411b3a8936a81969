/*
 * Binds the shop asset's authored fields to its structures and looks products up by identifier.
 * Packs, skipers and coins share one linear search, while the single membership is compared
 * directly. A lookup that fails gives null, which callers must check.
 */
#include "game/shop/Shop.h"

#include "engine/core/Registry.h"

#include <algorithm>

ENG_REGISTER_ASSET(ZK_Shop);

namespace {

// With duplicate identifiers the first entry wins. The pointer refers into the vector itself, so
// it is valid only until that vector is changed or destroyed.
template <typename Entry>
const Entry* FindIn(const std::vector<Entry>& entries, const std::string& id) {
  const auto found =
      std::find_if(entries.begin(), entries.end(), [&id](const Entry& e) { return e.ID == id; });
  return found == entries.end() ? nullptr : &*found;
}

} // namespace

void ZK_Shop::Pack::Reflect(eng::Fields& fields) {
  fields.Field("ID", ID);
  fields.Field("CoinsReward", CoinsReward);
  fields.Field("SkipersReward", SkipersReward);
  fields.Field("NoAds", NoAds);
  fields.Field("Sale", Sale);
}

void ZK_Shop::Product::Reflect(eng::Fields& fields) {
  fields.Field("ID", ID);
  fields.Field("Reward", Reward);
  fields.Field("NoAds", NoAds);
  fields.Field("Sale", Sale);
}

void ZK_Shop::OfferVipMembership::Reflect(eng::Fields& fields) {
  fields.Field("ID", ID);
  fields.Field("CoinsReward", CoinsReward);
  fields.Field("EveryDaySkipersReward", EveryDaySkipersReward);
  fields.Field("Kid", Kid);
  fields.Field("NoAds", NoAds);
  fields.Field("Sale", Sale);
}

void ZK_Shop::Reflect(eng::Fields& fields) {
  fields.Field("Packs", Packs);
  fields.Field("Skipers", Skipers);
  fields.Field("Coins", Coins);
  fields.Field("VipOfferMembership", VipOfferMembership);
  fields.Field("NoAdsID", NoAdsID);
}

const ZK_Shop::Pack* ZK_Shop::FindPack(const std::string& id) const { return FindIn(Packs, id); }
const ZK_Shop::Product* ZK_Shop::FindSkipers(const std::string& id) const { return FindIn(Skipers, id); }
const ZK_Shop::Product* ZK_Shop::FindCoins(const std::string& id) const { return FindIn(Coins, id); }

// An empty id is refused first; otherwise it would match a membership whose own ID was left blank.
const ZK_Shop::OfferVipMembership* ZK_Shop::FindMembership(const std::string& id) const {
  return !id.empty() && VipOfferMembership.ID == id ? &VipOfferMembership : nullptr;
}
