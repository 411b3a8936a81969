#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ZK_SkipersCurrency;
namespace eng::ui {
class Text;
}

// The skiper balance inside the shop, kept up with the wallet.
class ZK_ShopSkipersInformation : public eng::Component {
  ENG_TYPE(ZK_ShopSkipersInformation)
public:
  void Reflect(eng::Fields& fields) override;
  // Shows the balance and listens to the scene's wallet (the connection ends with this object). The
  // shop outlives scene loads, so each show looks for the wallet of the scene it opens in.
  void OnEnable() override;
  void Refresh();

private:
  eng::Ref<eng::ui::Text> _skipers;
  eng::Ref<ZK_SkipersCurrency> _wallet; // the wallet listened to
};
