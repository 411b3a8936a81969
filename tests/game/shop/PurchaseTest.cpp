// Buying packs through the store: what each grants, that only a confirmed purchase grants, and
// that a grant happens exactly once per receipt across a kill at any point of it.

#include "ShopTestSupport.h"

#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Settings.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

#include <filesystem>
#include <fstream>

namespace {

// Purchases run from the service's Buy to an answer on the store's panel and, after a delay, to a
// grant that changes the wallets and the profile. A confirmed receipt stays in the store's pending
// list until it is granted, which lets a later scene finish what a kill interrupted. Tests cut
// that path with Restart, which drops the running game but keeps the data folder, or write a
// half-finished journal by hand. They then compare wallets, saved flags, pending receipts and the
// journal key, often after one more restart to show that nothing is granted twice.
struct GrantCase {
  const char* name;
  const char* productId;
  int coinSteps; // power steps the coins are worth
  int skipers;
  bool noAds;
  bool membership;
};

// The shipped data: tools/scenes/make_shop.py.
const GrantCase GrantCases[] = {
    {"CoinPack", "shop_pack_gold_1", 3, 0, false, false},
    {"BigCoinPack", "shop_pack_gold_4", 30, 0, false, false},
    {"SkiperPack", "shop_pack_skipers_2", 0, 30, false, false},
    {"SpecialPack", "shop_pack_special_1_v2", 5, 15, true, false},
    {"NoAds", "shop_pack_ads_v2", 0, 0, true, false},
    {"Membership", "shop_vip_membership_v2", 20, 10, true, true},
};

// Each row of GrantCases becomes its own test with a fresh fixture, so no pack sees the wallets or
// flags of another.
class GrantTest : public ShopTest, public ::testing::WithParamInterface<GrantCase> {};

} // namespace

TEST_P(GrantTest, AConfirmedPurchaseGrantsThePackOnce) {
  const GrantCase& c = GetParam();
  // The date is fixed before buying because the membership saves the current weekday as the last
  // day its daily skipers were given.
  SetToday(std::chrono::sys_days{std::chrono::year{2026} / 12 / 24}); // a Thursday
  MakeScene(5);
  const uint64_t gold = Gold();
  // For three coin steps this is the cost of steps 5, 6 and 7. With zero steps the sum is 0, so a
  // pack without coins must leave the gold as it was.
  const uint64_t expectedCoins = CostOfSteps(5, c.coinSteps);

  BuyAndConfirm(c.productId);

  EXPECT_EQ(Gold(), gold + expectedCoins) << "the next steps from step 5 on";
  // The wallet and the saved profile are checked apart: a grant that reached only the wallet would
  // be lost at the next start.
  EXPECT_EQ(GoldOnDisk(), gold + expectedCoins);
  EXPECT_EQ(Skipers(), c.skipers);
  EXPECT_EQ(NoAds(), c.noAds);
  auto settings = ZK_GameMaster::Instance()->Data()->LoadData<Settings>();
  EXPECT_EQ(settings->AdsEnable(), !c.noAds) << "the settings' ads follow the grant";
  EXPECT_EQ(Save().HasKid("UnicornDragon"), c.membership);
  EXPECT_EQ(Save().IsExist(ProfileVariableType::ZK_EveryDaySkipersReward), c.membership);
  EXPECT_EQ(Sale50(), c.membership);
  if (c.membership) {
    EXPECT_EQ(Save().LoadDefault<int>(ProfileVariableType::ZK_EveryDaySkipersReward, 0), 10);
    // The fallback is Sunday while the fixed date is a Thursday, so the check fails if the key was
    // never written.
    EXPECT_EQ(Save().LoadDefault<std::chrono::weekday>(ProfileVariableType::ZK_EveryDaySkipersLastDay,
                                                       std::chrono::Sunday),
              std::chrono::Thursday);
    EXPECT_EQ(Save().LoadDefault<int>(ProfileVariableType::ZK_KidsNotification, 0), 0)
        << "a kid that comes with the membership is no discovery";
  }
  // A receipt leaves this list once it is granted; one left here would be granted again by the
  // next scene.
  EXPECT_TRUE(eng::Store::PendingGrants().empty());

  // Nothing left to grant at the next start.
  Restart();
  MakeScene(5);
  EXPECT_EQ(GoldOnDisk(), gold + expectedCoins);
  EXPECT_EQ(Skipers(), c.skipers);
}

INSTANTIATE_TEST_SUITE_P(Packs, GrantTest, ::testing::ValuesIn(GrantCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ADiscountedIdentifierGrantsTheBasePack) {
  MakeScene(2);
  // The base pack is worth eight power steps, here steps 2 to 9. The suffix changes the identifier
  // that is sold, not what is granted.
  const uint64_t expected = Gold() + CostOfSteps(2, 8);
  BuyAndConfirm("shop_pack_gold_2_sale50");
  EXPECT_EQ(Gold(), expected);
}

// A row either has the player decline on the panel or lets the player confirm while the store is
// set to cancel or fail, so both sides of the panel's answer are covered.
struct RefusalCase {
  const char* name;
  bool cancelEverything;
  int failureCode;
  bool playerCancels;
};

class RefusalTest : public ShopTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ACancelledOrFailedPurchaseGrantsNothing) {
  const RefusalCase& c = GetParam();
  MakeScene(3);
  const uint64_t gold = Gold();
  // The store's behaviour is set before Buy, so it is in force for the whole purchase.
  eng::Store::Control().cancelEverything = c.cancelEverything;
  eng::Store::Control().failureCode = c.failureCode;
  // Collecting the results in a list shows how often the callback ran as well as what it said. The
  // list is captured by reference and must live until WaitForStore has returned.
  std::vector<eng::PurchaseResult> heard;
  ASSERT_TRUE(
      Service().Buy("shop_pack_special_2_v2", [&heard](eng::PurchaseResult result, const eng::StoreReceipt*) {
        heard.push_back(result);
      }));
  if (c.playerCancels)
    eng::Store::Cancel();
  else
    eng::Store::Confirm();
  WaitForStore();

  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0], eng::PurchaseResult::Purchased);
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(Skipers(), 0);
  EXPECT_FALSE(NoAds());
  EXPECT_TRUE(eng::Store::PendingGrants().empty());
  // The journal belongs to a grant, so a refused purchase must not leave one for the next start to
  // act on.
  EXPECT_FALSE(eng::PreferenceStore::HasKey(PurchaseService::JournalKey));
  EXPECT_FALSE(eng::Store::PanelOpen());
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTest,
                         ::testing::Values(RefusalCase{"PlayerSaysNo", false, 0, true},
                                           RefusalCase{"StoreCancels", true, 0, false},
                                           RefusalCase{"StoreFails", false, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, AKillBetweenPaymentAndGrantIsGrantedOnceAtTheNextSceneStart) {
  MakeScene(4);
  ASSERT_TRUE(Service().Buy("shop_pack_skipers_3"));
  ASSERT_TRUE(eng::Store::PanelOpen());
  eng::Store::Confirm(); // the receipt is in the ledger; the result never arrives

  // No time runs between the confirmation and the restart, so the purchase callback is lost and
  // the pending receipt is all that remains.
  Restart();
  // Starting the game master alone must not grant this receipt; it still waits for a scene with
  // the shop's grants.
  ASSERT_EQ(eng::Store::PendingGrants().size(), 1u);
  MakeScene(4);
  EXPECT_EQ(Skipers(), 75);
  EXPECT_TRUE(eng::Store::PendingGrants().empty());

  Restart();
  MakeScene(4);
  // A second grant of the same receipt would show 150 here.
  EXPECT_EQ(Skipers(), 75) << "granted once";
}

TEST_F(ShopTest, AReceiptWaitsWhileTheSceneHasNoShopToGrantIt) {
  // Without ZK_PurchasesAccrual in the scene the purchase can be paid but not granted, so the
  // receipt has to stay pending.
  MakeScene(1, false);
  BuyAndConfirm("shop_pack_skipers_1");
  EXPECT_EQ(Skipers(), 0);
  ASSERT_EQ(eng::Store::PendingGrants().size(), 1u);

  eng::Engine::CreateObject("Purchases")->AddComponent<ZK_PurchasesAccrual>();
  // One frame starts the new component, which grants the waiting receipt without any call from the
  // test.
  eng::Engine::Step(1.0 / 60);
  EXPECT_EQ(Skipers(), 10);
  // The explicit call finds nothing left and reports 0, and the skipers stay at 10.
  EXPECT_EQ(Service().GrantPending(), 0);
  EXPECT_EQ(Skipers(), 10);
}

namespace {

// The receipt of a purchase confirmed just before a kill, in a restarted game with the journal of
// its grant written as the grant had started it: 100 coins and 5 skipers before, coins and
// skipers after as given.
class JournalTest : public ShopTest {
protected:
  // Confirms a purchase and restarts before its result can arrive, then returns the id of the one
  // pending receipt. An empty string tells the caller that none was found, since EXPECT does not
  // stop the test.
  std::string KillAfterConfirm(const std::string& productId) {
    MakeScene(1);
    EXPECT_TRUE(Service().Buy(productId));
    eng::Store::Confirm();
    Restart();
    const auto pending = eng::Store::PendingGrants();
    EXPECT_EQ(pending.size(), 1u);
    return pending.empty() ? std::string() : pending[0].receiptId;
  }

  // Holds final balances beside the amounts: 100 coins plus 900 make goldAfter 1000, and 5 skipers
  // plus 10 make skipersAfter 15. Writing a final balance twice gives the same result, so a replay
  // need not know which writes had already landed.
  static PurchaseGrant Journal(const std::string& receipt) {
    PurchaseGrant grant;
    grant.receiptId = receipt;
    grant.productId = "shop_vip_membership_v2";
    grant.coins = 900;
    grant.goldAfter = 1000;
    grant.skipers = 10;
    grant.skipersAfter = 15;
    grant.noAds = true;
    grant.kidId = "UnicornDragon";
    grant.membership = true;
    grant.everyDaySkipers = 10;
    // The weekday is stored with the grant, so finishing it later writes the day of the purchase
    // and not the day of the restart.
    grant.lastDay = std::chrono::Tuesday;
    grant.useSale50 = true;
    return grant;
  }
};

} // namespace

TEST_F(JournalTest, AGrantCutShortIsFinishedWithItsStoredResultsWhicheverWritesHadLanded) {
  const std::string receipt = KillAfterConfirm("shop_vip_membership_v2");
  ASSERT_FALSE(receipt.empty());
  // The kill came after the coins were paid and before the skipers.
  Save().Set<uint64_t>(ProfileVariableType::Gold, 1000, true);
  // Gold already stands at its final 1000 while skipers are still at 5. Adding the journal's
  // amounts again would give 1900 coins; setting its stored results gives 1000 and 15.
  Save().Set<int>(ProfileVariableType::ZK_Skipers, 5, true);
  eng::PreferenceStore::SetString(PurchaseService::JournalKey, Journal(receipt).ToText());

  Restart(); // the game master's creation settles the journal
  EXPECT_FALSE(eng::PreferenceStore::HasKey(PurchaseService::JournalKey));
  EXPECT_TRUE(eng::Store::PendingGrants().empty());
  EXPECT_EQ(GoldOnDisk(), 1000u) << "the coins are not paid twice";
  EXPECT_EQ(Save().LoadDefault<int>(ProfileVariableType::ZK_Skipers, 0), 15);
  EXPECT_TRUE(NoAds());
  EXPECT_TRUE(Sale50());
  EXPECT_TRUE(Save().HasKid("UnicornDragon"));
  EXPECT_EQ(Save().LoadDefault<std::chrono::weekday>(ProfileVariableType::ZK_EveryDaySkipersLastDay,
                                                     std::chrono::Sunday),
            std::chrono::Tuesday);

  // The scene grants pending receipts on its own, so this shows that settling the journal also
  // marked the receipt.
  MakeScene(1);
  EXPECT_EQ(Gold(), 1000u) << "the scene's start finds nothing left to grant";
  EXPECT_EQ(Skipers(), 15);
}

TEST_F(JournalTest, AKillAfterTheReceiptWasMarkedLeavesOnlyTheJournalToClear) {
  const std::string receipt = KillAfterConfirm("shop_vip_membership_v2");
  Save().Set<uint64_t>(ProfileVariableType::Gold, 1000, true);
  Save().Set<int>(ProfileVariableType::ZK_Skipers, 15, true);
  // Marking the receipt takes it off the pending list, so the journal is the last trace of the
  // grant. Adding its amounts once more would give 1900 coins and 25 skipers.
  eng::Store::MarkGranted(receipt);
  eng::PreferenceStore::SetString(PurchaseService::JournalKey, Journal(receipt).ToText());

  Restart();
  MakeScene(1);
  EXPECT_EQ(Gold(), 1000u);
  EXPECT_EQ(Skipers(), 15);
  EXPECT_FALSE(eng::PreferenceStore::HasKey(PurchaseService::JournalKey));
}

TEST_F(JournalTest, ADamagedJournalIsDroppedAndItsReceiptGrantedAfresh) {
  KillAfterConfirm("shop_pack_skipers_1");
  // The text breaks off inside a number and cannot be parsed. The receipt is still pending, so
  // dropping the journal loses nothing and the scene grants the pack's 10 skipers from the start.
  eng::PreferenceStore::SetString(PurchaseService::JournalKey, R"({"receipt": "r", "coins": -)");

  Restart();
  EXPECT_FALSE(eng::PreferenceStore::HasKey(PurchaseService::JournalKey));
  MakeScene(1);
  EXPECT_EQ(Skipers(), 10);
}

TEST_F(ShopTest, TheJournalTextReadsBackAndRefusesDamage) {
  PurchaseGrant grant;
  grant.receiptId = "r1";
  grant.productId = "shop_pack_gold_1";
  // The largest 64-bit value shows that coins pass through the text exactly; a reader going
  // through a double or a signed number would change it.
  grant.coins = 18446744073709551615u;
  grant.goldAfter = 18446744073709551615u;
  grant.lastDay = std::chrono::Saturday;
  const auto back = PurchaseGrant::FromText(grant.ToText());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->goldAfter, grant.goldAfter);
  EXPECT_EQ(back->lastDay, std::chrono::Saturday);
  EXPECT_EQ(back->receiptId, "r1");
  // Covers empty text, a root that is not an object, missing fields, a field of the wrong type and
  // bytes that are not JSON.
  for (const char* damaged : {"", "[]", "{}", R"({"receipt": 3})", "\x01\x02"})
    EXPECT_FALSE(PurchaseGrant::FromText(damaged).has_value()) << damaged;
  std::string badDay = grant.ToText();
  // Saturday is written as 6, and the 12 characters replaced are exactly the key, the colon and
  // that digit. The search needs the text without a space after the colon; 9 is no weekday and
  // must be refused.
  badDay.replace(badDay.find("\"last_day\":6"), 12, "\"last_day\":9");
  EXPECT_FALSE(PurchaseGrant::FromText(badDay).has_value());
}

TEST_F(ShopTest, RestoreOnAFreshSaveGivesBackTheKeptPurchasesButNotTheirCoins) {
  SetToday(std::chrono::sys_days{std::chrono::year{2026} / 12 / 21}); // a Monday
  MakeScene(3);
  BuyAndConfirm("shop_vip_membership_v2");
  BuyAndConfirm("shop_pack_ads_v2");
  BuyAndConfirm("shop_pack_skipers_1");
  ASSERT_TRUE(Sale50());

  // A new device, or a wiped save: only the store's ledger is left.
  eng::Engine::Reset();
  // The engine is reset before the files are removed, so no object of the old game is alive to
  // write them again. Restart then reloads the preferences from the emptied folder.
  std::filesystem::remove_all(dataFolder / "Saves");
  std::filesystem::remove(dataFolder / "prefs.json");
  Restart();
  MakeScene(3);
  ASSERT_FALSE(NoAds());
  const uint64_t gold = Gold();

  // Starting at -1 tells a callback that never came from one that reported 0.
  int restored = -1;
  Service().RestorePurchases([&restored](int count) { restored = count; });
  RunFor(eng::Store::Control().restoreSeconds + 0.2);
  // The membership gives back no-ads as well, so the no-ads pack finds nothing missing; a skiper
  // pack is not kept at all.
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(NoAds());
  EXPECT_TRUE(Sale50());
  EXPECT_TRUE(Save().HasKid("UnicornDragon"));
  EXPECT_EQ(Save().LoadDefault<int>(ProfileVariableType::ZK_EveryDaySkipersReward, 0), 10);
  EXPECT_EQ(Gold(), gold) << "the membership's coins were paid once, at the purchase";
  EXPECT_EQ(Skipers(), 0);

  // Restoring again gives nothing more.
  Service().RestorePurchases([&restored](int count) { restored = count; });
  RunFor(eng::Store::Control().restoreSeconds + 0.2);
  // The first restore left 1 in this variable, so 0 also proves that the second callback arrived.
  EXPECT_EQ(restored, 0);
}

TEST_F(ShopTest, TheStartPanelsAdsButtonSellsNoAdsOnceAndThenLeaves) {
  MakeScene(1);
  // The button is a bare object known by its name alone; nothing here hands it to the store.
  eng::GameObject* button = eng::Engine::CreateObject("Ads Button In Start Panel");
  ZK_Store* store = eng::Services::Find<ZK_Store>();
  ASSERT_NE(store, nullptr) << "the shop offers itself to the game window";
  store->BuyNoAds();
  Confirm();
  EXPECT_TRUE(NoAds());
  EXPECT_FALSE(button->ActiveSelf());

  RunFor(0.1);
  // The panel must be closed before the second attempt, or the check after it would prove nothing.
  ASSERT_FALSE(eng::Store::PanelOpen());
  store->BuyNoAds();
  EXPECT_FALSE(eng::Store::PanelOpen()) << "what the player has is not sold again";
}

TEST_F(ShopTest, TheSettingsWindowsRestoreButtonSaysHowItWent) {
  MakeScene(1);
  BuyAndConfirm("shop_pack_ads_v2");
  // Only the saved flag is cleared. The store's ledger still holds the purchase, so the first
  // press has something to give back.
  Save().Set<bool>(ProfileVariableType::NoAds, false, true); // a save that lost the flag

  ZK_WindowSettings* settings = ZK_WindowManager::Instance()->Show<ZK_WindowSettings>();
  ASSERT_NE(settings, nullptr);
  eng::Transform* restore = settings->Owner().GetTransform().Find("Panel/Restore Purchases");
  ASSERT_NE(restore, nullptr);
  auto* caption = restore->Owner().GetComponentInChildren<eng::ui::Text>();
  // The caption is read straight after the click, before any frame runs, and the restore delay is
  // then run out so that the final text can be checked.
  auto press = [&] {
    restore->Owner().GetComponent<eng::ui::Button>()->Click();
    EXPECT_EQ(caption->GetText(), "Restoring...");
    RunFor(eng::Store::Control().restoreSeconds + 0.2);
  };
  press();
  EXPECT_TRUE(NoAds());
  EXPECT_EQ(caption->GetText(), "Purchases restored");
  // The flag is back by now, so the same ledger yields nothing and the caption says so.
  press();
  EXPECT_EQ(caption->GetText(), "Nothing to restore");
}
