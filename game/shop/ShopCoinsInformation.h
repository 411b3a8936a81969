#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ZK_CoinsCurrency;
namespace eng::ui {
class Text;
}

// The coin balance inside the shop, in the compact amount format, kept up with the wallet.
class ZK_ShopCoinsInformation : public eng::Component {
  ENG_TYPE(ZK_ShopCoinsInformation)
public:
  void Reflect(eng::Fields& fields) override;
  // Shows the balance and listens to the scene's wallet (the connection ends with this object). The
  // shop outlives scene loads, so each show looks for the wallet of the scene it opens in.
  void OnEnable() override;
  void Refresh();

private:
  eng::Ref<eng::ui::Text> _coins;
  eng::Ref<ZK_CoinsCurrency> _wallet; // the wallet listened to
};
