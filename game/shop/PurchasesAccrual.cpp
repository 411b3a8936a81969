/*
 * Connects the purchase service to the game scene. Awake finds the shop data, registers this
 * object under two service interfaces and subscribes to grants; Start then asks the service to
 * grant waiting purchases. Plan turns a product identifier into a grant, PayWallets adds its
 * amounts to the currencies, and OnGranted updates the screen.
 */
#include "game/shop/PurchasesAccrual.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/persistence/Profile.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopNoAdsSlot.h"
#include "game/shop/ShopRewards.h"

ENG_REGISTER_COMPONENT(ZK_PurchasesAccrual);

void ZK_PurchasesAccrual::Reflect(eng::Fields& fields) { fields.Field("_shopData", _shopData); }

void ZK_PurchasesAccrual::Awake() {
  // Shop data assigned through the field wins; the database is asked only when it is empty.
  if (!_shopData && ZK_GameMaster::HasInstance())
    if (DataBase* data = ZK_GameMaster::Instance()->Data())
      _shopData = data->LoadData<ZK_Shop>();
  eng::Services::Provide<ZK_PurchaseGrants>(this);
  eng::Services::Provide<ZK_Store>(this);
  if (ZK_GameMaster::HasInstance())
    if (PurchaseService* service = ZK_GameMaster::Instance()->PurchaseService())
      service->Granted.Subscribe(this, [this](const PurchaseGrant& grant) { OnGranted(grant); });
}

// Pending purchases wait for Start because Awake must first have provided the grants and
// subscribed to the notice.
void ZK_PurchasesAccrual::Start() {
  if (!ZK_GameMaster::HasInstance())
    return;
  if (PurchaseService* service = ZK_GameMaster::Instance()->PurchaseService())
    if (const int granted = service->GrantPending(); granted > 0)
      eng::Log::Info("purchase: {} waiting purchase(s) granted at the scene's start", granted);
}

// Without shop data there is no plan, which is reported as nullopt and not as an empty grant.
std::optional<PurchaseGrant> ZK_PurchasesAccrual::Plan(const std::string& productId) {
  if (!_shopData)
    return std::nullopt;
  return shop_rewards::Plan(*_shopData, productId);
}

// A zero amount skips its wallet, so a grant holding only the no-ads flag touches neither
// currency.
void ZK_PurchasesAccrual::PayWallets(const PurchaseGrant& grant) {
  if (grant.coins > 0)
    ZK_CoinsCurrency::Instance()->Add(grant.coins, false);
  if (grant.skipers > 0)
    ZK_SkipersCurrency::Instance()->Add(grant.skipers);
}

void ZK_PurchasesAccrual::BuyNoAds() {
  PurchaseService* service =
      ZK_GameMaster::HasInstance() ? ZK_GameMaster::Instance()->PurchaseService() : nullptr;
  if (!service || !_shopData)
    return;
  // A button left on screen must not sell what the player already has.
  ::Profile* profile = ZK_GameMaster::PlayerProfile();
  if (profile && profile->LoadDefault<bool>(ProfileVariableType::NoAds, false)) {
    eng::Log::Info("purchase: ads are already removed; {} not sold again", _shopData->NoAdsID);
    return;
  }
  service->Buy(_shopData->NoAdsID);
}

void ZK_PurchasesAccrual::OnGranted(const PurchaseGrant& grant) {
  // Grants without the flag, such as plain coin packs, leave the ads button as it is.
  if (!grant.noAds)
    return;
  // Whatever sold it, nothing on screen offers to remove ads any more.
  if (eng::GameObject* button = eng::Engine::Find(ZK_ShopNoAdsSlot::StartPanelAdsButton))
    button->SetActive(false);
}
