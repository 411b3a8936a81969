#pragma once

#include "game/shop/ShopSlot.h"

#include <cstdint>

// A coin pack: as many coins as the power upgrade's next steps cost, worked out when the slot starts.
class ZK_ShopCoinsSlot : public ZK_ShopSlot {
  ENG_TYPE(ZK_ShopCoinsSlot)
public:
  void Reflect(eng::Fields& fields) override;

  uint64_t Reward = 0; // coins; 0 when the data has no entry

protected:
  void SetUp() override;

private:
  eng::Ref<eng::ui::Text> _title;
};
