/*
 * Writes the coin balance into a text each time it is enabled and again whenever the wallet
 * reports coins added or spent.
 */
#include "game/shop/ShopCoinsInformation.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsCurrency.h"

ENG_REGISTER_COMPONENT(ZK_ShopCoinsInformation);

void ZK_ShopCoinsInformation::Reflect(eng::Fields& fields) { fields.Field("_coins", _coins); }

void ZK_ShopCoinsInformation::OnEnable() {
  ZK_CoinsCurrency* wallet = ZK_CoinsCurrency::Instance();
  // Subscribing only when the wallet differs keeps repeated shows in one scene from stacking
  // duplicate listeners.
  if (_wallet.Get() != wallet) {
    _wallet = wallet;
    wallet->CoinsAdded.Subscribe(&Owner(), [this] { Refresh(); });
    wallet->CoinsSpended.Subscribe(&Owner(), [this] { Refresh(); });
  }
  Refresh();
}

void ZK_ShopCoinsInformation::Refresh() {
  if (eng::ui::Text* coins = _coins.Get())
    coins->SetText(ZK_CoinsCurrency::ConvertToCutBack(ZK_CoinsCurrency::Instance()->Get()));
}
