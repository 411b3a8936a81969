#pragma once

#include "engine/core/Fields.h"
#include "game/core/Data.h"

#include <cstdint>
#include <string>
#include <vector>

// What the shop sells and what each pack holds, authored as "Data/ZK_Shop". Prices are not here:
// they are the store's, by product identifier. A coin amount is a number of power upgrade steps,
// so a pack keeps its worth as the player's shots grow stronger.
class ZK_Shop : public Data {
  ENG_TYPE(ZK_Shop)
public:
  // A special pack: coins, skipers and no more ads.
  struct Pack {
    std::string ID;        // the base product identifier
    int CoinsReward = 0;   // power upgrade steps
    int SkipersReward = 0; // skipers
    bool NoAds = false;    // authored, not read: every special pack removes ads
    float Sale = 0.f;      // the discount shown, as a fraction (0.5 = 50%)
    void Reflect(eng::Fields& fields);
  };

  // A coin pack (Reward in power upgrade steps) or a skiper pack (Reward in skipers).
  struct Product {
    std::string ID;
    uint64_t Reward = 0;
    bool NoAds = false; // authored, not read
    float Sale = 0.f;
    void Reflect(eng::Fields& fields);
  };

  // The membership: coins and skipers once, a kid, skipers every day and the discount on every pack.
  struct OfferVipMembership {
    std::string ID;
    int CoinsReward = 0;           // power upgrade steps
    int EveryDaySkipersReward = 0; // skipers at once and on each new weekday
    std::string Kid;               // the id of a couple of Data/ZK_Couples
    bool NoAds = false;            // authored, not read: the membership removes ads
    float Sale = 0.f;
    void Reflect(eng::Fields& fields);
  };

  void Reflect(eng::Fields& fields) override;

  // The entry of a base identifier, or null.
  const Pack* FindPack(const std::string& id) const;
  const Product* FindSkipers(const std::string& id) const;
  const Product* FindCoins(const std::string& id) const;
  // The membership when its identifier is the one asked for, or null.
  const OfferVipMembership* FindMembership(const std::string& id) const;

  std::vector<Pack> Packs;
  std::vector<Product> Skipers;
  std::vector<Product> Coins;
  OfferVipMembership VipOfferMembership;
  // The identifier of the no-ads pack, which carries nothing but the flag.
  std::string NoAdsID = "shop_pack_ads_v2";
};
