#pragma once

#include "game/services/PurchaseService.h"

#include <memory>
#include <optional>
#include <string>

class ZK_Shop;

// The shop's side of every purchase, on the game scene: it tells the purchase service what each
// product gives (from the shop data and the player's progress) and pays it into the scene's
// wallets, grants the receipts a kill or a scene change left waiting once the scene has started,
// and sells the no-ads pack to the game window's ads button.
class ZK_PurchasesAccrual : public ZK_PurchaseGrants {
  ENG_TYPE(ZK_PurchasesAccrual)
public:
  void Reflect(eng::Fields& fields) override;
  // Offers itself as the shop's grants and store.
  void Awake() override;
  // The wallets and the power upgrade exist now: pending receipts are granted.
  void Start() override;

  std::optional<PurchaseGrant> Plan(const std::string& productId) override;
  void PayWallets(const PurchaseGrant& grant) override;
  void BuyNoAds() override;

private:
  void OnGranted(const PurchaseGrant& grant);

  std::shared_ptr<ZK_Shop> _shopData; // empty: Data/ZK_Shop
};
