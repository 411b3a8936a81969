/*
 * Shows a special pack's coins, skipers and prices, and has the window drop its no-ads slot after
 * a grant. The coins come from the same step pricing as the grant, so the two agree while the
 * upgrade step stays the same.
 */
#include "game/shop/ShopSpecialPack.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsCurrency.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopRewards.h"
#include "game/shop/WindowShop.h"

#include <algorithm>
#include <string>

ENG_REGISTER_COMPONENT(ZK_ShopSpecialPack);

void ZK_ShopSpecialPack::Reflect(eng::Fields& fields) {
  ZK_ShopSlot::Reflect(fields);
  fields.Field("_coinsTitle", _coinsTitle);
  fields.Field("_skipersTitle", _skipersTitle);
}

void ZK_ShopSpecialPack::SetUp() {
  const ZK_Shop::Pack* entry = ShopData->FindPack(productID);
  if (!entry)
    return;
  // The entry's CoinsReward counts upgrade steps; the slot's holds the coins they cost, worked out
  // once at set-up.
  CoinsReward = shop_rewards::CoinsForSteps(static_cast<uint64_t>(std::max(0, entry->CoinsReward)));
  SkipersReward = std::max(0, entry->SkipersReward);
  UseSaleIdWhenDiscounted();
  if (eng::ui::Text* coins = _coinsTitle.Get())
    coins->SetText(ZK_CoinsCurrency::ConvertToCutBack(CoinsReward));
  if (eng::ui::Text* skipers = _skipersTitle.Get())
    skipers->SetText(std::to_string(SkipersReward));
  ShowPrices(entry->Sale);
}

void ZK_ShopSpecialPack::OnGranted() {
  if (ZK_WindowShop* window = WindowShop.Get())
    window->TryHideNoAdsSlot();
}
