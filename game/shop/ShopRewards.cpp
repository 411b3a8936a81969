/*
 * Turns a product identifier into a grant. Plan looks the identifier up in the shop, prices coin
 * rewards by power upgrade steps, and hands the result to Settle, which works out the balances
 * that would follow. The wallets are only read here, so a grant describes the moment of the call
 * and goes stale once a balance or the upgrade step changes.
 */
#include "game/shop/ShopRewards.h"

#include "engine/platform/WallClock.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/PowerImprovement.h"
#include "game/economy/SkipersCurrency.h"
#include "game/shop/Shop.h"

#include <algorithm>
#include <limits>

namespace shop_rewards {

namespace {

// Clamps before the cast, since a larger value would not fit an int: 3,000,000,000 becomes
// 2,147,483,647.
int ClampToInt(uint64_t value) {
  return static_cast<int>(std::min<uint64_t>(value, static_cast<uint64_t>(std::numeric_limits<int>::max())));
}

// Compares with the room left instead of adding first, because signed overflow is undefined. A
// balance of 2,147,483,640 has room for 7, so adding 10 gives the maximum. The balance must not be
// negative, or the subtraction itself overflows.
int SkipersAfter(int balance, int added) {
  const int room = std::numeric_limits<int>::max() - balance;
  return added > room ? std::numeric_limits<int>::max() : balance + added;
}

// The balances once the grant's coins and skipers are in.
void Settle(PurchaseGrant& grant) {
  grant.goldAfter = ZK_CoinsCurrency::SaturatingAdd(ZK_CoinsCurrency::Instance()->Saved(), grant.coins);
  grant.skipersAfter = SkipersAfter(ZK_SkipersCurrency::Instance()->Get(), grant.skipers);
}

} // namespace

uint64_t CoinsForSteps(uint64_t steps) {
  ZK_PowerImprovement* power = ZK_PowerImprovement::Instance();
  return power ? power->GetCostForNextSteps(ClampToInt(steps)) : 0;
}

std::chrono::weekday Today() {
  return std::chrono::weekday(std::chrono::floor<std::chrono::days>(eng::WallClock::Now()));
}

// The lookups run in a fixed order and the first match decides the kind of grant.
std::optional<PurchaseGrant> Plan(const ZK_Shop& shop, const std::string& productId) {
  PurchaseGrant grant;
  grant.productId = productId;
  const bool hasPower = ZK_PowerImprovement::Instance() != nullptr;
  if (const ZK_Shop::Product* coins = shop.FindCoins(productId)) {
    if (!hasPower)
      return std::nullopt;
    grant.coins = CoinsForSteps(coins->Reward);
  } else if (const ZK_Shop::Product* skipers = shop.FindSkipers(productId)) {
    grant.skipers = ClampToInt(skipers->Reward);
  } else if (const ZK_Shop::Pack* pack = shop.FindPack(productId)) {
    // A pack without coins needs no pricing and passes. One with coins is refused, because
    // CoinsForSteps would price it at 0.
    if (!hasPower && pack->CoinsReward > 0)
      return std::nullopt;
    // A negative count is raised to 0 before the unsigned cast; -1 would otherwise wrap and be
    // clamped to the largest int number of steps.
    grant.coins = CoinsForSteps(static_cast<uint64_t>(std::max(0, pack->CoinsReward)));
    grant.skipers = std::max(0, pack->SkipersReward);
    grant.noAds = true;
  } else if (productId == shop.NoAdsID) {
    grant.noAds = true;
  } else if (const ZK_Shop::OfferVipMembership* vip = shop.FindMembership(productId)) {
    if (!hasPower && vip->CoinsReward > 0)
      return std::nullopt;
    grant.coins = CoinsForSteps(static_cast<uint64_t>(std::max(0, vip->CoinsReward)));
    grant.skipers = std::max(0, vip->EveryDaySkipersReward);
    grant.noAds = true;
    grant.kidId = vip->Kid;
    grant.membership = true;
    grant.everyDaySkipers = grant.skipers;
    grant.lastDay = Today();
    grant.useSale50 = true;
  } else {
    return std::nullopt;
  }
  Settle(grant);
  return grant;
}

} // namespace shop_rewards
