#pragma once

#include "game/shop/ShopSlot.h"

// The no-ads pack. Once ads are gone it takes its whole section out of the shop.
class ZK_ShopNoAdsSlot : public ZK_ShopSlot {
  ENG_TYPE(ZK_ShopNoAdsSlot)
public:
  // Hides the start panel's ads button, when there is one, and destroys the slot's section (its
  // parent object).
  void DeleteSlot();

  static constexpr const char* StartPanelAdsButton = "Ads Button In Start Panel";

protected:
  void SetUp() override;
  void OnGranted() override;
};
