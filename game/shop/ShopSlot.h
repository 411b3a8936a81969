#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Store.h"
#include "game/services/PurchaseService.h"

#include <memory>
#include <string>

class ZK_Shop;
class ZK_WindowShop;
namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

// One pack on sale in the shop: its product identifier, what it holds (read from the shop data
// when it starts) and the button that buys it. Pressing the button opens the store's purchase;
// the pack is granted only once the store confirms it.
class ZK_ShopSlot : public eng::Component {
  ENG_TYPE(ZK_ShopSlot)
public:
  void Reflect(eng::Fields& fields) override;
  // Finds the game master's purchase service and listens to the buy button.
  void Awake() override;
  // Reads the pack from the shop data and shows it.
  void Start() override;

  // Opens the store's purchase of the slot's current product.
  virtual void Buy();
  // A confirmed purchase of this slot: the service grants the receipt (once), then the slot shows
  // what changed.
  virtual void ApplyPurchase(const eng::StoreReceipt& receipt);

  // The identifier the slot sells now: the authored one, with "_sale50" while the membership's
  // discount is on.
  const std::string& ProductId() const { return productID; }

  std::shared_ptr<ZK_Shop> ShopData;  // set by the window that holds the slot, else authored
  eng::Ref<ZK_WindowShop> WindowShop; // the window that holds the slot; empty outside one

protected:
  // The kind's start set-up, once ShopData is known.
  virtual void SetUp() {}
  // What the slot shows once its product is granted.
  virtual void OnGranted() {}
  // Appends the discount's suffix when the membership's discount is on.
  void UseSaleIdWhenDiscounted();
  // The price texts of the current identifier from the store; authored texts stay when the store
  // does not sell it. `saleFormat` is "{}%" or, on the membership, "SALE {}%".
  void ShowPrices(float sale, const char* saleFormat = "{}");
  PurchaseService* Service() const { return _purchaseService.Get(); }

  std::string productID;                // authored base identifier; suffixed at start
  eng::Ref<eng::ui::Button> _buyButton; // empty: the button on the slot's own object
  eng::Ref<eng::ui::Text> _currentPrice;
  eng::Ref<eng::ui::Text> _lastPrice; // may be empty
  eng::Ref<eng::ui::Text> _saleText;  // may be empty

private:
  eng::Ref<PurchaseService> _purchaseService;
};
