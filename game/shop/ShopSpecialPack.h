#pragma once

#include "game/shop/ShopSlot.h"

#include <cstdint>

// A special pack: coins (by power upgrade steps), skipers and no more ads. Buying one also takes
// the no-ads slot out of the shop.
class ZK_ShopSpecialPack : public ZK_ShopSlot {
  ENG_TYPE(ZK_ShopSpecialPack)
public:
  void Reflect(eng::Fields& fields) override;

  uint64_t CoinsReward = 0;
  int SkipersReward = 0;

protected:
  void SetUp() override;
  void OnGranted() override;

private:
  eng::Ref<eng::ui::Text> _coinsTitle;
  eng::Ref<eng::ui::Text> _skipersTitle;
};
