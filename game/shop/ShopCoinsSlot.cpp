/*
 * Fills a coin slot from its shop entry, converting the authored upgrade steps into a coin amount
 * before showing the title and price.
 */
#include "game/shop/ShopCoinsSlot.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsCurrency.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopRewards.h"

ENG_REGISTER_COMPONENT(ZK_ShopCoinsSlot);

void ZK_ShopCoinsSlot::Reflect(eng::Fields& fields) {
  ZK_ShopSlot::Reflect(fields);
  fields.Field("_title", _title);
}

void ZK_ShopCoinsSlot::SetUp() {
  const ZK_Shop::Product* entry = ShopData->FindCoins(productID);
  if (!entry)
    return;
  // Comes after the lookup, because FindCoins needs the base identifier.
  UseSaleIdWhenDiscounted();
  Reward = shop_rewards::CoinsForSteps(entry->Reward);
  if (eng::ui::Text* title = _title.Get())
    title->SetText(ZK_CoinsCurrency::ConvertToCutBack(Reward));
  ShowPrices(entry->Sale);
}
