#pragma once

#include "engine/core/Component.h"

// A decoration of the shop: a coin picture that trembles slowly, for ever.
class ZK_ShopCoinShaker : public eng::Component {
  ENG_TYPE(ZK_ShopCoinShaker)
public:
  void Start() override;
};
