// The shop window as the player meets it: the slots' identifiers, rewards and price texts, the
// buttons that open it, and what buying a pack changes on screen.

#include "ShopTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AdsService.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopCoinsSlot.h"
#include "game/shop/ShopSlot.h"
#include "game/shop/WindowShop.h"
#include "game/ui/WindowManager.h"

#include <filesystem>
#include <fstream>

namespace {

// Opens the shop window over a small game scene, presses its buttons and reads back slots, texts
// and wallets by object name. Purchases started here still pass through the store's panel, so a
// test confirms or cancels them before looking at the screen. A search by name does not see hidden
// objects, and the tests use this to tell that a slot or section has left. MakeScene comes before
// OpenShop, because coin rewards depend on the scene's power step. The later fixtures add the ways
// into the shop and the shop button's bounce to the same helpers.
class WindowShopTest : public ShopTest {
protected:
  ZK_WindowShop* OpenShop() {
    ZK_WindowShop* shop = ZK_WindowManager::Instance()->Show<ZK_WindowShop>();
    // The wait lets the new slots start and fill their texts before a test reads them.
    RunFor(0.1);
    return shop;
  }

  // Gives null for a slot that is missing or hidden, so callers assert on it before using it.
  static ZK_ShopSlot* Slot(const std::string& name) {
    eng::GameObject* object = eng::Engine::Find(name);
    return object ? object->GetComponent<ZK_ShopSlot>() : nullptr;
  }

  static std::string TextAt(const std::string& slot, const std::string& path) {
    eng::GameObject* object = eng::Engine::Find(slot);
    eng::Transform* found = object ? object->GetTransform().Find(path) : nullptr;
    auto* text = found ? found->Owner().GetComponent<eng::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }

  static void Press(const std::string& name) {
    eng::GameObject* object = eng::Engine::Find(name);
    // ASSERT leaves only this helper: the calling test is marked as failed but goes on running.
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<eng::ui::Button>()->Click();
  }
};

struct IdCase {
  const char* slot;
  bool discounted; // sells a "_sale50" variant to a member
};

const IdCase IdCases[] = {{"shop_pack_gold_1", true},       {"shop_pack_gold_4", true},
                          {"shop_pack_skipers_1", true},    {"shop_pack_skipers_4", true},
                          {"shop_pack_special_1_v2", true}, {"shop_pack_special_3_v2", true},
                          {"shop_pack_ads_v2", false}};

} // namespace

TEST_F(WindowShopTest, AfterTheMembershipEveryPackButNoAdsSellsItsDiscountedVariant) {
  MakeScene(1);
  ZK_WindowShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  for (const IdCase& c : IdCases) {
    ASSERT_NE(Slot(c.slot), nullptr) << c.slot;
    EXPECT_EQ(Slot(c.slot)->ProductId(), c.slot) << "not a member yet";
  }

  // The membership is bought through the service and not from the window, so the open slots are
  // left as they were and the shop is opened anew below.
  BuyAndConfirm("shop_vip_membership_v2");
  ASSERT_TRUE(Sale50());
  // From the next start of the slots on: a new shop.
  ZK_WindowManager::Instance()->Close<ZK_WindowShop>(true, false);
  RunFor(0.1);
  OpenShop();
  for (const IdCase& c : IdCases) {
    if (std::string(c.slot) == "shop_pack_ads_v2")
      continue; // ads are gone with the membership: the slot has left
    ASSERT_NE(Slot(c.slot), nullptr) << c.slot;
    // For a member, shop_pack_gold_1 becomes shop_pack_gold_1_sale50.
    EXPECT_EQ(Slot(c.slot)->ProductId(), std::string(c.slot) + (c.discounted ? "_sale50" : "")) << c.slot;
  }
  EXPECT_EQ(TextAt("shop_pack_gold_2", "Face/Price/Value"), "2.49 USD") << "the variant's own price";
}

TEST_F(WindowShopTest, ACoinSlotShowsTheCostOfTheNextStepsAndThePriceTexts) {
  MakeScene(5);
  OpenShop();
  // The cast gives null both when the slot is missing and when it is of another slot type, so the
  // assertion below covers both.
  auto* coins = dynamic_cast<ZK_ShopCoinsSlot*>(Slot("shop_pack_gold_1"));
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Reward, CostOfSteps(5, 3)) << "power steps 5, 6 and 7";
  EXPECT_EQ(TextAt("shop_pack_gold_1", "Face/Amount/Value"),
            ZK_CoinsCurrency::ConvertToCutBack(CostOfSteps(5, 3)));
  EXPECT_EQ(TextAt("shop_pack_gold_2", "Face/Price/Value"), "4.99 USD");
  // The crossed-out price comes from 4.99 at half off: 4.99 / 0.5 = 9.98, rounded to 10.
  EXPECT_EQ(TextAt("shop_pack_gold_2", "Face/LastPrice"), "10 USD");
  EXPECT_EQ(TextAt("shop_pack_gold_2", "Face/Sale/Value"), "50%");
  EXPECT_EQ(TextAt("shop_pack_skipers_2", "Face/Amount/Value"), "30");
  EXPECT_EQ(TextAt("shop_pack_special_1_v2", "Face/Skipers/Value"), "15");

  // Pressing the card buys what it shows.
  const uint64_t gold = Gold();
  Press("shop_pack_gold_1");
  Confirm();
  EXPECT_EQ(Gold(), gold + CostOfSteps(5, 3));
}

TEST_F(WindowShopTest, ASpecialPackTakesTheNoAdsSectionAndTheStartPanelButtonAway) {
  MakeScene(1);
  // The pointer is kept because a hidden button can no longer be found by name.
  eng::GameObject* adsButton = eng::Engine::CreateObject("Ads Button In Start Panel");
  OpenShop();
  ASSERT_NE(eng::Engine::Find("NoAdsSection"), nullptr);

  // Said no to first: nothing changes on screen.
  Press("shop_pack_special_1_v2");
  // A declined purchase runs through the same delay as a confirmed one, so the unchanged screen is
  // checked after the result has arrived and not before.
  eng::Store::Cancel();
  WaitForStore();
  EXPECT_NE(eng::Engine::Find("NoAdsSection"), nullptr);
  EXPECT_TRUE(adsButton->ActiveSelf());
  EXPECT_EQ(Skipers(), 0);

  Press("shop_pack_special_1_v2");
  Confirm();
  RunFor(0.1);
  // Null here means that the whole section is hidden or gone, not just the slot inside it.
  EXPECT_EQ(eng::Engine::Find("NoAdsSection"), nullptr);
  EXPECT_FALSE(adsButton->ActiveSelf());
  EXPECT_EQ(Skipers(), 15);
  EXPECT_TRUE(NoAds());
}

TEST_F(WindowShopTest, OnceAdsAreGoneTheNoAdsSlotLeavesEveryShop) {
  MakeScene(1);
  OpenShop();
  Press("shop_pack_ads_v2");
  Confirm();
  EXPECT_TRUE(NoAds());
  EXPECT_EQ(eng::Engine::Find("shop_pack_ads_v2"), nullptr) << "hidden at once";

  // After the restart the saved flag is the only sign that ads are gone, so the new shop has to
  // leave the section out by itself.
  Restart();
  MakeScene(1);
  OpenShop();
  RunFor(0.1);
  EXPECT_EQ(eng::Engine::Find("NoAdsSection"), nullptr);
  // A pack that is still found shows that the shop did open, so the missing section is not just a
  // missing window.
  EXPECT_NE(eng::Engine::Find("shop_pack_gold_1"), nullptr);
}

namespace {

// Each row ties an entry number to the exact event it sends and to the two effects it may have on
// the window, the reveal and the scroll.
struct EntryCase {
  const char* name;
  int entryPoint;
  const char* event;
  bool reveals; // the rows start hidden and come in one by one
  bool scrolls; // the list moves to the no-ads section
};

class ShopEntryTest : public WindowShopTest, public ::testing::WithParamInterface<EntryCase> {};

} // namespace

TEST_P(ShopEntryTest, AShopButtonReportsItsWayInAndOpensTheShopThere) {
  const EntryCase& c = GetParam();
  MakeScene(1);
  eng::GameObject* buttonObject = eng::Engine::CreateObject("Shop Button");
  buttonObject->AddComponent<eng::ui::Button>();
  auto* button = buttonObject->AddComponent<ZK_ShopButton>();
  // One frame starts the button's components before OpenShop is called on it.
  eng::Engine::Step(1.0 / 60);
  // A list left scrolled away from the no-ads section by an earlier visit.
  ZK_WindowShop* shop = ZK_WindowManager::Instance()->Show<ZK_WindowShop>();
  ASSERT_NE(shop, nullptr);
  RunFor(0.1);
  auto* list = eng::Engine::Find("List")->GetComponent<eng::ui::RectTransform>();
  // The list's place at the first opening is taken as the place of the no-ads section; the 400
  // units added next make a missing or unwanted scroll plain to see.
  const float adsPlace = list->AnchoredPosition().y;
  list->SetAnchoredPosition({0.f, adsPlace + 400.f});
  // The list is used again after the window reopens, so it must outlive this close. The membership
  // test passes true as the first argument where it wants a new shop.
  ZK_WindowManager::Instance()->Close<ZK_WindowShop>(false, false);
  RunFor(0.1);
  // Forgets whatever was sent while the window was first shown, so the count below covers the
  // button's press alone.
  events.clear();

  button->OpenShop(c.entryPoint);
  ASSERT_NE(std::find(events.begin(), events.end(), c.event), events.end()) << c.event;
  // The prefix matches both event names, so a count of one also rules out the plain event being
  // sent beside the ads one.
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.starts_with("ZK_shop_opened"); }),
            1);
  auto* specials = eng::Engine::Find("Specials")->GetComponent<eng::ui::CanvasGroup>();
  eng::Engine::Step(1.0 / 60);
  // One frame in, rows that are to be revealed are still mostly transparent, while on the other
  // ways in they are already visible.
  EXPECT_EQ(specials->Alpha() < 0.5f, c.reveals);
  RunFor(1.5);
  EXPECT_FLOAT_EQ(specials->Alpha(), 1.f) << "every way in ends with the rows shown";
  // Only the way in after the ads button undoes the 400 unit shift; the others keep the list where
  // the earlier visit left it.
  EXPECT_FLOAT_EQ(list->AnchoredPosition().y, c.scrolls ? adsPlace : adsPlace + 400.f);
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, ShopEntryTest,
                         ::testing::Values(EntryCase{"FromTheGameScreen", 0, "ZK_shop_opened", true, false},
                                           EntryCase{"PlainWayIn", 1, "ZK_shop_opened", false, false},
                                           EntryCase{"AfterTheAdsButton", 3,
                                                     "ZK_shop_opened_after_ads_button", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowShopTest, TheWalletTextsFollowTheWallets) {
  MakeScene(1);
  OpenShop();
  // Emptying the wallet first makes the text depend on the 1550 alone.
  ZK_CoinsCurrency::Instance()->SpendCoins(Gold());
  ZK_CoinsCurrency::Instance()->Add(1550, false);
  ZK_SkipersCurrency::Instance()->Add(7);
  // 1550 is 1.55 thousand and shows as 1.5k: the second decimal is cut and not rounded up. No
  // frame runs between the change and the reading, so the text has to follow the wallet at once.
  EXPECT_EQ(TextAt("CoinsInfo", "Value"), "1.5k");
  EXPECT_EQ(TextAt("SkipersInfo", "Value"), "7");
  ZK_SkipersCurrency::Instance()->TrySpend(3);
  EXPECT_EQ(TextAt("SkipersInfo", "Value"), "4");
}

namespace {

class ShopButtonBounceTest : public WindowShopTest, public ::testing::WithParamInterface<bool> {
protected:
  // A shop button as a screen would author it, read from a small template of the test's own.
  eng::GameObject* MakeButton(bool bounce) {
    const std::filesystem::path root = dataFolder / "resources";
    std::filesystem::create_directories(root);
    std::ofstream(root / "ShopButton.json")
        << R"({"name": "Shop Button", "components": [{"type": "Button"}, {"type": "ZK_ShopButton", )"
        << R"("_showBounceEffect": )" << (bounce ? "true" : "false") << "}]}";
    // The resource root points at the test's own folder just for this one load and is then put
    // back, so later loads find the shipped assets again.
    eng::Resources::SetRoot(root.string());
    eng::GameObject* button = eng::Loader::Instantiate("ShopButton");
    eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
    // The button's components start in this frame, before the loading notice is sent.
    eng::Engine::Step(1.0 / 60);
    return button;
  }
};

} // namespace

TEST_P(ShopButtonBounceTest, ARewardedAdStillLoadingBouncesTheButtonWhenItIsAskedTo) {
  const bool bounce = GetParam();
  eng::GameObject* button = MakeButton(bounce);
  ASSERT_NE(button, nullptr);
  ZK_IAdsService* ads = ZK_GameMaster::Instance()->AdsService();
  ASSERT_NE(ads, nullptr);
  // The notice must have a listener in both variants, even where the button is not to bounce.
  ASSERT_TRUE(ads->AdsStillLoading);
  ads->AdsStillLoading();
  // An eighth of a second falls inside the first pulse, where a bouncing button is more than 5%
  // larger; one that stays must not pass that mark.
  RunFor(0.125);
  EXPECT_EQ(button->GetTransform().LocalScale().x > 1.05f, bounce);
  RunFor(0.8);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.f) << "three pulses, back at the start scale";

  // Gone with the button: the notice no longer reaches it.
  eng::Engine::Destroy(button);
  eng::Engine::Step(1.0 / 60);
  // With the button gone the notice may have no listener left, so it is tested before it is
  // called. If another listener remains, the call must not touch the destroyed button.
  if (ads->AdsStillLoading)
    ads->AdsStillLoading();
}

INSTANTIATE_TEST_SUITE_P(Authored, ShopButtonBounceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Bounces" : "Stays"; });
