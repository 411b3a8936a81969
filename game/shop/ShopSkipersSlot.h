#pragma once

#include "game/shop/ShopSlot.h"

// A skiper pack: a fixed number of skipers.
class ZK_ShopSkipersSlot : public ZK_ShopSlot {
  ENG_TYPE(ZK_ShopSkipersSlot)
public:
  void Reflect(eng::Fields& fields) override;

  int Reward = 0; // skipers; 0 when the data has no entry

protected:
  void SetUp() override;

private:
  eng::Ref<eng::ui::Text> _title;
};
