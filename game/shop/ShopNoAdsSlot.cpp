/*
 * Shows the no-ads offer at no discount, or removes its section during set-up if the profile says
 * ads are already gone.
 */
#include "game/shop/ShopNoAdsSlot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/GameMaster.h"
#include "game/persistence/Profile.h"
#include "game/shop/Shop.h"

ENG_REGISTER_COMPONENT(ZK_ShopNoAdsSlot);

void ZK_ShopNoAdsSlot::SetUp() {
  ::Profile* profile = ZK_GameMaster::PlayerProfile();
  if (profile && profile->LoadDefault<bool>(ProfileVariableType::NoAds, false)) {
    DeleteSlot();
    return;
  }
  ShowPrices(0.f);
}

// Only the slot is hidden here; its parent section goes when SetUp next finds the flag.
void ZK_ShopNoAdsSlot::OnGranted() { Owner().SetActive(false); }

void ZK_ShopNoAdsSlot::DeleteSlot() {
  if (eng::GameObject* button = eng::Engine::Find(StartPanelAdsButton))
    button->SetActive(false);
  eng::Transform* parent = Owner().GetTransform().Parent();
  // A slot without a parent destroys itself instead.
  eng::Engine::Destroy(parent ? &parent->Owner() : &Owner());
}
