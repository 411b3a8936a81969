/*
 * Writes the skiper wallet's balance into a text whenever the component is enabled and whenever
 * the wallet reports skipers added or spent.
 */
#include "game/shop/ShopSkipersInformation.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/economy/SkipersCurrency.h"

#include <string>

ENG_REGISTER_COMPONENT(ZK_ShopSkipersInformation);

void ZK_ShopSkipersInformation::Reflect(eng::Fields& fields) { fields.Field("_skipers", _skipers); }

void ZK_ShopSkipersInformation::OnEnable() {
  ZK_SkipersCurrency* wallet = ZK_SkipersCurrency::Instance();
  // Subscribes only when the wallet differs from the last one, so enabling again does not stack a
  // second pair of listeners.
  if (_wallet.Get() != wallet) {
    _wallet = wallet;
    wallet->SkipersAdded.Subscribe(&Owner(), [this] { Refresh(); });
    wallet->SkipersSpended.Subscribe(&Owner(), [this] { Refresh(); });
  }
  Refresh();
}

void ZK_ShopSkipersInformation::Refresh() {
  if (eng::ui::Text* skipers = _skipers.Get())
    skipers->SetText(std::to_string(ZK_SkipersCurrency::Instance()->Get()));
}
