#pragma once

#include "engine/core/Component.h"

// The in-game shop as the run's interface asks for it. The store offers itself when it wakes
// (eng::Services::Provide<ZK_Store>(this)); while none is in the game, nothing offers a purchase.
class ZK_Store : public eng::Component {
public:
  // Opens the purchase of the "no ads" product.
  virtual void BuyNoAds() = 0;
};
