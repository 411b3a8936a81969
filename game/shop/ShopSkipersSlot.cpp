/*
 * Fills a skiper slot from its shop entry, or leaves the authored texts when there is none.
 */
#include "game/shop/ShopSkipersSlot.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/shop/Shop.h"

#include <algorithm>
#include <limits>
#include <string>

ENG_REGISTER_COMPONENT(ZK_ShopSkipersSlot);

void ZK_ShopSkipersSlot::Reflect(eng::Fields& fields) {
  ZK_ShopSlot::Reflect(fields);
  fields.Field("_title", _title);
}

void ZK_ShopSkipersSlot::SetUp() {
  const ZK_Shop::Product* entry = ShopData->FindSkipers(productID);
  if (!entry)
    return;
  // The entry is found by the authored identifier, while ShowPrices asks the store for the
  // suffixed one, so the suffix goes on between them.
  UseSaleIdWhenDiscounted();
  Reward = static_cast<int>(std::min<uint64_t>(entry->Reward, std::numeric_limits<int>::max()));
  if (eng::ui::Text* title = _title.Get())
    title->SetText(std::to_string(Reward));
  ShowPrices(entry->Sale);
}
