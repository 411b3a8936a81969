/*
 * Takes a slot from authored data to a confirmed purchase. Awake finds the service and hooks the
 * button, Start makes sure of the shop data and calls the kind's SetUp, and a click runs Buy,
 * whose answer goes through ApplyPurchase to OnGranted. They share productID: once SetUp has
 * suffixed it, the price lookup and the purchase both use the discounted product.
 */
#include "game/shop/ShopSlot.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"
#include "game/services/PurchaseService.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopPrices.h"

#include <fmt/format.h>

ENG_REGISTER_COMPONENT(ZK_ShopSlot);

void ZK_ShopSlot::Reflect(eng::Fields& fields) {
  fields.Field("ShopData", ShopData);
  fields.Field("productID", productID);
  fields.Field("_buyButton", _buyButton);
  fields.Field("_currentPrice", _currentPrice);
  fields.Field("_lastPrice", _lastPrice);
  fields.Field("_saleText", _saleText);
}

void ZK_ShopSlot::Awake() {
  if (ZK_GameMaster::HasInstance())
    _purchaseService = ZK_GameMaster::Instance()->PurchaseService();
  // An authored button wins; the slot's own object is searched only when none was set.
  if (!_buyButton)
    _buyButton = Owner().GetComponent<eng::ui::Button>();
  if (eng::ui::Button* button = _buyButton.Get())
    button->OnClick().Add([self = eng::Ref<ZK_ShopSlot>(this)] {
      if (self)
        self->Buy();
    });
}

void ZK_ShopSlot::Start() {
  // Data already handed over by the window is kept. A slot outside one loads its own.
  if (!ShopData && ZK_GameMaster::HasInstance())
    if (DataBase* data = ZK_GameMaster::Instance()->Data())
      ShopData = data->LoadData<ZK_Shop>();
  if (!ShopData) {
    eng::Log::Error("shop: {} has no shop data", Owner().Name());
    return;
  }
  SetUp();
}

void ZK_ShopSlot::Buy() {
  PurchaseService* service = Service();
  if (!service) {
    eng::Log::Error("shop: no purchase service; {} not bought", productID);
    return;
  }
  // The store may answer long after the click, so the callback holds a Ref and tests it before
  // touching the slot.
  service->Buy(productID, [self = eng::Ref<ZK_ShopSlot>(this)](eng::PurchaseResult result,
                                                               const eng::StoreReceipt* receipt) {
    if (result == eng::PurchaseResult::Purchased && receipt && self)
      self->ApplyPurchase(*receipt);
  });
}

void ZK_ShopSlot::ApplyPurchase(const eng::StoreReceipt& receipt) {
  // OnGranted runs only when the service reports the grant as made, so a refused receipt changes
  // nothing on the slot.
  if (PurchaseService* service = Service(); service && service->Grant(receipt))
    OnGranted();
}

void ZK_ShopSlot::UseSaleIdWhenDiscounted() {
  PurchaseService* service = Service();
  // The suffix test makes a second call harmless; without it the identifier would end in
  // "_sale50_sale50".
  if (service && service->UseSale50() && !productID.ends_with(PurchaseService::SaleSuffix))
    productID += PurchaseService::SaleSuffix;
}

void ZK_ShopSlot::ShowPrices(float sale, const char* saleFormat) {
  // A store that is not ready is treated like an unknown product: the texts keep what was
  // authored.
  const eng::StoreProduct* product = PurchaseService::StoreReady() ? eng::Store::Product(productID) : nullptr;
  if (!product) {
    eng::Log::Info("shop: the store has no price for {}", productID);
    return;
  }
  if (eng::ui::Text* current = _currentPrice.Get())
    current->SetText(shop_prices::Current(product->price, product->currency));
  if (eng::ui::Text* last = _lastPrice.Get())
    last->SetText(shop_prices::Last(product->price, sale, product->currency));
  // The format arrives as a parameter, so fmt::runtime moves its check to run time, where a
  // malformed one throws.
  if (eng::ui::Text* percent = _saleText.Get())
    percent->SetText(fmt::format(fmt::runtime(saleFormat), shop_prices::SalePercent(sale)));
}
