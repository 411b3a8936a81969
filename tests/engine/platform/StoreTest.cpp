// The local store: the price list as the shop sells it, each way a purchase can end and the frame it
// ends on, the receipt ledger across restarts and kills, damaged ledgers, and restoring the kept
// purchases into a new data folder.

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunWide.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/platform/Store.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace eng;

namespace {

namespace fs = std::filesystem;

// 2026-12-26 00:30:00 UTC
constexpr double Now = 1798245000.0;

// What one purchase heard, and how many frames after the call or the confirm.
struct Outcome {
  // Counted rather than flagged, so a result reported twice shows up.
  int calls = 0;
  // Failed is also the starting value, so calls has to be looked at to tell a reported failure
  // from no report.
  PurchaseResult result = PurchaseResult::Failed;
  std::optional<StoreReceipt> receipt;
  int frame = -1;
  // The ledger file as it was when the result was reported.
  std::optional<std::string> ledgerThen;
};

// Runs the store on a fixed clock and a temporary disk. A test calls Store::Init itself, because
// some need a ledger or a price list in place first. Buy starts a purchase, Frames moves time on,
// and the callback fills an Outcome. RunWideState::ResetAll plays the end of a process: the store
// forgets what it held, and the next Init has just the disk to go by.
class StoreTest : public uitest::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    RunWideState::ResetAll();
    UseDataFolder("data");
    WallClock::SetSource(
        [] { return WallClock::TimePoint(std::chrono::seconds(static_cast<long long>(Now))); });
  }
  void TearDown() override {
    // The store's state goes first, while the clock and data folder it was using are still in
    // place.
    RunWideState::ResetAll();
    WallClock::SetSource(nullptr);
    DataFolder::Set("");
    UiTest::TearDown();
  }

  // Called before Store::Init, since that is when an existing ledger is read and judged.
  void UseDataFolder(const std::string& name) { DataFolder::Set((folder.Path() / name).string()); }

  // A fresh process on the same disk: everything the store held in memory is gone.
  static void Restart() {
    RunWideState::ResetAll();
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(Store::Init());
  }

  // Starts a purchase whose outcome lands in `outcome`, counting frames from now.
  bool Buy(const std::string& productId, Outcome& outcome) {
    // The callback writes through the reference when the purchase ends, so the Outcome must live
    // at least that long. The frame counter is shared by the fixture and restarts here, even if
    // the store then refuses the purchase.
    outcome = Outcome{};
    framesSince = 0;
    return Store::Purchase(productId, [&outcome, this](PurchaseResult result, const StoreReceipt* receipt) {
      ++outcome.calls;
      outcome.result = result;
      // The pointer is null for a purchase without a receipt; otherwise the receipt is copied, so
      // the test does not depend on how long the store's object lives.
      if (receipt)
        outcome.receipt = *receipt;
      outcome.frame = framesSince;
      // Read inside the callback, because a later look could not show whether the ledger was
      // written before the report or after it.
      outcome.ledgerThen = ReadFile(Store::LedgerPath());
    });
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Raised before the frame runs, so a result that comes in the very next frame is recorded as
      // frame 1, not 0.
      ++framesSince;
      uitest::Frame();
    }
  }

  // Buys a product to the end: confirmed, reported, and (unless told) marked granted.
  StoreReceipt Bought(const std::string& productId, bool grant = true) {
    // Goes through Store::Confirm instead of a tap, then gives the processing delay 60 frames to
    // pass. Pass grant as false to leave the receipt owed, as if the game had stopped before
    // handing over the goods.
    Outcome outcome;
    EXPECT_TRUE(Buy(productId, outcome)) << productId;
    Store::Confirm();
    Frames(60);
    EXPECT_EQ(outcome.result, PurchaseResult::Purchased) << productId;
    // Reached after a failed expectation; an empty receipt lets the test go on without
    // dereferencing an empty optional.
    if (!outcome.receipt)
      return {};
    if (grant)
      Store::MarkGranted(outcome.receipt->receiptId);
    return *outcome.receipt;
  }

  // Keeps the order of the receipts, so comparing the result checks order as well as content.
  static std::vector<std::string> Ids(const std::vector<StoreReceipt>& receipts) {
    std::vector<std::string> ids;
    for (const StoreReceipt& receipt : receipts)
      ids.push_back(receipt.receiptId);
    return ids;
  }

  // Where a control of the panel is on screen, once a frame has laid the panel out.
  static Vec2 Centre(GameObject* control) {
    // This frame is stepped directly and does not count in framesSince. A null control gives a
    // point off the screen, so the tap misses and the test fails on its expectations, not on a
    // null pointer.
    uitest::Frame();
    return control ? control->GetComponent<ui::RectTransform>()->ScreenRect().Center() : Vec2(-1.f);
  }

  enginetest::TempFolder folder;
  int framesSince = 0;
};

TEST_F(StoreTest, ThePriceListSellsEveryPackWithAHalfPriceVariantAndKeepsOnlyNoAdsAndTheMembership) {
  ASSERT_TRUE(Store::Init());
  const std::vector<std::string> packs = {
      "shop_pack_gold_1",       "shop_pack_gold_2",       "shop_pack_gold_3",      "shop_pack_gold_4",
      "shop_pack_skipers_1",    "shop_pack_skipers_2",    "shop_pack_skipers_3",   "shop_pack_skipers_4",
      "shop_pack_special_1_v2", "shop_pack_special_2_v2", "shop_pack_special_3_v2"};
  for (const std::string& id : packs) {
    const StoreProduct* pack = Store::Product(id);
    // A sale variant is a product of its own, found under the pack's id with a suffix.
    const StoreProduct* sale = Store::Product(id + "_sale50");
    ASSERT_NE(pack, nullptr) << id;
    ASSERT_NE(sale, nullptr) << id;
    EXPECT_EQ(pack->currency, "USD") << id;
    EXPECT_EQ(sale->currency, "USD") << id;
    EXPECT_FALSE(pack->kept || sale->kept) << id;
    EXPECT_FALSE(pack->title.empty()) << id;
    // Half price, rounded down to a whole cent: 4.99 is 2.49.
    const long cents = std::lround(pack->price * 100.0);
    // Prices are doubles, so they are rounded to whole cents before comparing: 4.99 becomes 499,
    // and 499 / 2 is 249 in integer division.
    EXPECT_EQ(std::lround(sale->price * 100.0), cents / 2) << id;
    EXPECT_EQ(cents % 100, 99) << id << ": a store price point";
  }
  for (const char* id : {"shop_pack_ads_v2", "shop_vip_membership_v2"}) {
    const StoreProduct* product = Store::Product(id);
    ASSERT_NE(product, nullptr) << id;
    EXPECT_TRUE(product->kept) << id;
    EXPECT_EQ(Store::Product(std::string(id) + "_sale50"), nullptr) << id;
  }
  // 11 packs with 11 variants and 2 kept products make 24, so an extra product in the list fails
  // here.
  EXPECT_EQ(Store::Products().size(), packs.size() * 2 + 2);
}

TEST_F(StoreTest, APriceReadsAsTheAmountAndTheCurrencyCode) {
  struct Case {
    double price;
    const char* currency;
    const char* text;
  };
  // The yen has no smaller unit in use, so 500 is shown without decimals, while 10.0 euros are
  // padded to 10.00.
  for (const Case& c :
       {Case{4.99, "USD", "4.99 USD"}, Case{0.49, "USD", "0.49 USD"}, Case{10.0, "EUR", "10.00 EUR"},
        Case{19.99, "GBP", "19.99 GBP"}, Case{500.0, "JPY", "500 JPY"}}) {
    // The product is built on the spot, as the text depends on the price and currency handed in,
    // not on the price list; no Init is needed.
    EXPECT_EQ(Store::PriceText({"x", "X", c.price, c.currency, false}), c.text);
  }
}

TEST_F(StoreTest, EachWayAPurchaseEndsIsReportedOnceOnItsFrame) {
  // The processing delay is 33 frames of 1/60 s; the clock's sums may land it one frame late.
  struct Case {
    const char* name;
    int failureCode;
    bool cancelEverything;
    bool confirm; // else the player cancels
    PurchaseResult result;
    // Frames counted from the confirm or the cancel; a cancel needs no processing and is reported
    // on the very next frame.
    int earliest;
    int latest;
    bool receipt;
  };
  for (const Case& c :
       {Case{"confirmed", 0, false, true, PurchaseResult::Purchased, 33, 34, true},
        Case{"cancelled", 0, false, false, PurchaseResult::Cancelled, 1, 1, false},
        Case{"failing", 402, false, true, PurchaseResult::Failed, 33, 34, false},
        Case{"cancelling everything", 0, true, true, PurchaseResult::Cancelled, 1, 1, false}}) {
    RunWideState::ResetAll();
    // A data folder for each case, so the receipt left owed by "confirmed" is not counted among
    // the pending grants of the later ones.
    UseDataFolder(std::string("data ") + c.name);
    ASSERT_TRUE(Store::Init());
    // Set after Init, because Init fills these fields from the price configuration.
    Store::Control().processSeconds = 0.55;
    Store::Control().failureCode = c.failureCode;
    Store::Control().cancelEverything = c.cancelEverything;
    Outcome outcome;
    ASSERT_TRUE(Buy("shop_pack_gold_2", outcome)) << c.name;
    // With cancelEverything the purchase is accepted but no panel opens, so there is nothing to
    // tap.
    EXPECT_EQ(Store::PanelOpen(), !c.cancelEverything) << c.name;
    if (Store::PanelOpen())
      uitest::Tap(Centre(c.confirm ? Store::ConfirmControl() : Store::CancelControl()));
    // Finding and tapping the control takes frames of its own, so the count starts again after the
    // tap.
    framesSince = 0;
    // One frame at a time, up to 120, so a result that does not come ends the loop and fails the
    // count of calls below.
    while (outcome.calls == 0 && framesSince < 120)
      Frames(1);
    EXPECT_EQ(outcome.calls, 1) << c.name;
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_GE(outcome.frame, c.earliest) << c.name;
    EXPECT_LE(outcome.frame, c.latest) << c.name;
    EXPECT_FALSE(Store::PanelOpen()) << c.name << ": the panel goes with the result";
    EXPECT_EQ(outcome.receipt.has_value(), c.receipt) << c.name;
    EXPECT_EQ(Store::LastFailureCode(), c.failureCode) << c.name;
    // A receipt is owed from the report until MarkGranted, which this test does not call.
    EXPECT_EQ(Store::PendingGrants().size(), c.receipt ? 1u : 0u) << c.name;
    Frames(120);
    EXPECT_EQ(outcome.calls, 1) << c.name << ": nothing comes after the result";
  }
}

TEST_F(StoreTest, AReceiptIsOnDiskBeforeThePurchaseIsReported) {
  ASSERT_TRUE(Store::Init());
  Outcome outcome;
  ASSERT_TRUE(Buy("shop_vip_membership_v2", outcome));
  Store::Confirm();
  Frames(60);
  ASSERT_TRUE(outcome.receipt);
  EXPECT_EQ(outcome.receipt->productId, "shop_vip_membership_v2");
  EXPECT_DOUBLE_EQ(outcome.receipt->time, Now);
  EXPECT_FALSE(outcome.receipt->granted);
  ASSERT_TRUE(outcome.ledgerThen) << "no ledger when the result came";
  // The copy taken inside the callback is parsed, not the file as it is now.
  const nlohmann::json ledger = nlohmann::json::parse(*outcome.ledgerThen);
  ASSERT_EQ(ledger["receipts"].size(), 1u);
  EXPECT_EQ(ledger["receipts"][0]["receiptId"], outcome.receipt->receiptId);
  EXPECT_EQ(ledger["receipts"][0]["productId"], "shop_vip_membership_v2");
  EXPECT_EQ(ledger["receipts"][0]["granted"], false);
}

TEST_F(StoreTest, ReceiptIdsDifferEvenWithinOneSecondAndAcrossRestarts) {
  ASSERT_TRUE(Store::Init());
  // The clock stands still, so these purchases share one time, and an id built from the time alone
  // would repeat. The restart then takes away whatever the store remembered in memory.
  std::vector<std::string> ids = {Bought("shop_pack_gold_1").receiptId, Bought("shop_pack_gold_1").receiptId};
  Restart();
  ids.push_back(Bought("shop_pack_gold_1").receiptId);
  std::sort(ids.begin(), ids.end());
  // Sorting puts equal ids side by side, where adjacent_find sees them.
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  // An empty id would sort to the front, so checking the first one covers all three.
  EXPECT_FALSE(ids.front().empty());
}

TEST_F(StoreTest, UnknownProductsAndASecondPurchaseWhileThePanelIsUpAreRefusedQuietly) {
  ASSERT_TRUE(Store::Init());
  Outcome unknown;
  // A refusal is the return value alone: the callback is not called, as the zero counts further
  // down confirm.
  EXPECT_FALSE(Buy("shop_pack_gold_9", unknown));
  EXPECT_FALSE(Store::PanelOpen());

  Outcome first;
  Outcome second;
  ASSERT_TRUE(Buy("shop_pack_gold_1", first));
  EXPECT_FALSE(Buy("shop_pack_gold_3", second)) << "while asking";
  EXPECT_EQ(Store::PanelText(Store::TitleName), "Handful of Coins") << "the first purchase keeps the panel";
  Store::Confirm();
  // One frame into processing, well before the result, so the refusals below are tested in the
  // second stage of a purchase.
  Frames(1);
  EXPECT_FALSE(Buy("shop_pack_gold_3", second)) << "while processing";
  EXPECT_EQ(Store::ConfirmControl(), nullptr) << "no second confirm while processing";
  // Both come too late: the second confirm must not add a receipt, and the cancel must not undo a
  // purchase that is under way.
  Store::Confirm();
  Store::Cancel();
  Frames(60);
  EXPECT_EQ(unknown.calls, 0);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(first.result, PurchaseResult::Purchased) << "a cancel after the confirm changes nothing";
  EXPECT_EQ(Store::PendingGrants().size(), 1u) << "one confirm, one receipt";
  Outcome third;
  EXPECT_TRUE(Buy("shop_pack_gold_3", third)) << "the store takes purchases again";
}

TEST_F(StoreTest, ThePanelShowsTheProductAndPriceAndSaysWhenItIsProcessing) {
  ASSERT_TRUE(Store::Init());
  Outcome outcome;
  ASSERT_TRUE(Buy("shop_pack_skipers_2_sale50", outcome));
  EXPECT_EQ(Store::PanelText(Store::TitleName), "Stack of Skipers (VIP price)");
  EXPECT_EQ(Store::PanelText(Store::PriceName), "2.49 USD");
  ASSERT_NE(Store::ConfirmControl(), nullptr);
  ASSERT_NE(Store::CancelControl(), nullptr);
  EXPECT_EQ(Store::ConfirmControl()->Name(), Store::ConfirmName);
  EXPECT_EQ(Store::CancelControl()->Name(), Store::CancelName);
  // Kept from before the tap, to show that the confirm changed the words and that they did not
  // stand there from the start.
  const std::string before = Store::PanelText(Store::StatusName);
  uitest::Tap(Centre(Store::ConfirmControl()));
  EXPECT_EQ(Store::PanelText(Store::StatusName), "Processing...");
  EXPECT_NE(before, "Processing...");
  // Once confirmed, the purchase can no longer be withdrawn, so the control is gone.
  EXPECT_EQ(Store::CancelControl(), nullptr);
  Frames(60);
  EXPECT_EQ(Store::PanelText(Store::TitleName), "") << "no panel, no words";
}

TEST_F(StoreTest, ThePanelTakesEveryTapSoNothingUnderItIsBought) {
  ASSERT_TRUE(Store::Init());
  int underneath = 0;
  GameObject* canvas = uitest::MakeCanvas(100);
  uitest::MakeButton(canvas, "Under", {540.f, 960.f}, {0.f, 0.f}, &underneath);
  Outcome outcome;
  ASSERT_TRUE(Buy("shop_pack_gold_1", outcome));
  // This point lies on the button below the panel. The same tap after the panel has closed must
  // count, which proves that the zero here comes from the panel and not from a miss.
  uitest::Tap({270.f, 480.f});
  EXPECT_EQ(underneath, 0);
  uitest::Tap(Centre(Store::CancelControl()));
  Frames(1);
  EXPECT_EQ(outcome.result, PurchaseResult::Cancelled);
  uitest::Tap({270.f, 480.f});
  EXPECT_EQ(underneath, 1);
}

TEST_F(StoreTest, TheLedgerKeepsWhatWasGrantedAcrossARestart) {
  ASSERT_TRUE(Store::Init());
  const StoreReceipt granted = Bought("shop_pack_gold_1");
  // Left owed on purpose, beside one that is granted, so the restart has to tell the two apart.
  const StoreReceipt owed = Bought("shop_pack_skipers_1", false);
  EXPECT_EQ(Ids(Store::PendingGrants()), std::vector<std::string>{owed.receiptId});
  Restart();
  EXPECT_FALSE(Store::LedgerDamaged());
  const std::vector<StoreReceipt> pending = Store::PendingGrants();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].receiptId, owed.receiptId);
  EXPECT_EQ(pending[0].productId, "shop_pack_skipers_1");
  // The time is read back from JSON and must still be the moment of purchase, not that of the
  // restart.
  EXPECT_DOUBLE_EQ(pending[0].time, Now);
  // Marked after the restart, so the grant is applied to a receipt that was loaded from disk, and
  // it has to survive another restart.
  Store::MarkGranted(owed.receiptId);
  Restart();
  EXPECT_TRUE(Store::PendingGrants().empty());
  EXPECT_NE(granted.receiptId, owed.receiptId);
}

TEST_F(StoreTest, APurchaseKilledBeforeItsResultIsPendingAtTheNextStartAndNotBefore) {
  ASSERT_TRUE(Store::Init());
  Outcome outcome;
  ASSERT_TRUE(Buy("shop_pack_ads_v2", outcome));
  Store::Confirm();
  // Five frames in, the receipt is already in the ledger but the result has not been reported.
  // PendingGrants leaves it out for now, as listing it would let the game grant the same purchase
  // twice.
  Frames(5);
  EXPECT_TRUE(Store::PendingGrants().empty()) << "the purchase on its way grants through its own result";
  // The process dies here: the result never comes.
  Restart();
  EXPECT_EQ(outcome.calls, 0);
  // After the restart no callback is left to deliver the goods, so the receipt now turns up as
  // pending.
  const std::vector<StoreReceipt> pending = Store::PendingGrants();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].productId, "shop_pack_ads_v2");
  EXPECT_FALSE(Store::PanelOpen());
}

TEST_F(StoreTest, MarkingGrantedTwiceOrAnUnknownReceiptChangesNothing) {
  ASSERT_TRUE(Store::Init());
  const StoreReceipt receipt = Bought("shop_pack_gold_4", false);
  Store::MarkGranted(receipt.receiptId);
  // The ledger's bytes after the first marking; the two calls below must leave them exactly so.
  const std::optional<std::string> once = ReadFile(Store::LedgerPath());
  LogCapture log;
  Store::MarkGranted(receipt.receiptId);
  Store::MarkGranted("local-0-0");
  EXPECT_EQ(ReadFile(Store::LedgerPath()), once);
  EXPECT_TRUE(Store::PendingGrants().empty());
  EXPECT_TRUE(log.Contains("no receipt local-0-0"));
  Restart();
  EXPECT_TRUE(Store::PendingGrants().empty()) << "never pending again once marked";
}

TEST_F(StoreTest, ADamagedLedgerIsSetAsideGrantsNothingAndTheNextPurchaseStartsAFreshOne) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Sound by itself, and for a kept product, so if a damaged ledger were used in part it would
  // show up as a pending grant or a restored purchase.
  const std::string receipt =
      R"({"receiptId": "a", "productId": "shop_pack_ads_v2", "time": 1, "granted": false})";
  // From unreadable text through wrong shapes to wrong fields. One bad part condemns the whole
  // file: "one id twice" holds two receipts that would each pass alone. The binary case gives its
  // length, as its first byte is zero and would otherwise end the text at once.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not JSON", "receipts: a, b"},
      {"cut off", R"({"receipts": [)" + receipt},
      {"binary", std::string("\x00\xff\x13{", 4)},
      {"a list at the top", "[" + receipt + "]"},
      {"no receipts", R"({"purchases": []})"},
      {"receipts not a list", R"({"receipts": {"a": 1}})"},
      {"a receipt that is a number", R"({"receipts": [7]})"},
      {"a receipt without its product", R"({"receipts": [{"receiptId": "a", "time": 1}]})"},
      {"an empty id", R"({"receipts": [{"receiptId": "", "productId": "shop_pack_ads_v2"}]})"},
      {"a time in words",
       R"({"receipts": [{"receiptId": "a", "productId": "shop_pack_ads_v2", "time": "noon"}]})"},
      {"granted as text", R"({"receipts": [{"receiptId": "a", "productId": "x", "granted": "yes"}]})"},
      {"one id twice", R"({"receipts": [)" + receipt + "," + receipt + "]}"},
  };
  for (const Case& c : cases) {
    RunWideState::ResetAll();
    UseDataFolder(std::string("data ") + c.name);
    // The bytes must be in place before Init, which reads the ledger and sets it aside.
    folder.Write(std::string("data ") + c.name + "/" + Store::LedgerFileName, c.bytes);
    LogCapture log;
    ASSERT_TRUE(Store::Init()) << c.name;
    EXPECT_TRUE(Store::LedgerDamaged()) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Error, "is damaged"), 1) << c.name;
    EXPECT_TRUE(Store::PendingGrants().empty()) << c.name;
    EXPECT_EQ(ReadFile(DamagedCopyPath(Store::LedgerPath())), c.bytes) << c.name << ": kept aside as it was";
    std::optional<std::vector<StoreReceipt>> restored;
    // Restoring still answers, with an empty list. The optional tells that from no answer at all.
    Store::RestorePurchases(
        [&restored](std::vector<StoreReceipt> receipts) { restored = std::move(receipts); });
    Frames(60);
    ASSERT_TRUE(restored) << c.name;
    EXPECT_TRUE(restored->empty()) << c.name;

    // Left ungranted so that it is pending after the restart below and proves that the fresh
    // ledger can be read.
    const StoreReceipt fresh = Bought("shop_pack_gold_1", false);
    // A ledger that is not there becomes JSON null, which fails the is_object check for this case
    // instead of throwing out of the test.
    const nlohmann::json ledger = nlohmann::json::parse(ReadFile(Store::LedgerPath()).value_or("null"));
    ASSERT_TRUE(ledger.is_object()) << c.name;
    ASSERT_EQ(ledger["receipts"].size(), 1u) << c.name;
    EXPECT_EQ(ledger["receipts"][0]["receiptId"], fresh.receiptId) << c.name;
    EXPECT_EQ(ReadFile(DamagedCopyPath(Store::LedgerPath())), c.bytes)
        << c.name << ": the fresh one leaves it";
    Restart();
    EXPECT_FALSE(Store::LedgerDamaged()) << c.name;
    EXPECT_EQ(Ids(Store::PendingGrants()), std::vector<std::string>{fresh.receiptId}) << c.name;
  }
}

TEST_F(StoreTest, ACopiedLedgerRestoresTheKeptPurchasesInANewDataFolder) {
  ASSERT_TRUE(Store::Init());
  // Three kinds of receipt: kept and granted, not kept, and kept but still owed. The first and the
  // last should come back.
  const StoreReceipt noAds = Bought("shop_pack_ads_v2");
  Bought("shop_pack_gold_2");
  const StoreReceipt membership = Bought("shop_vip_membership_v2", false);
  const fs::path copy = folder.Path() / "new device" / Store::LedgerFileName;
  // UseDataFolder merely names a folder, so the one for the copy has to be made by hand.
  fs::create_directories(copy.parent_path());
  fs::copy_file(Store::LedgerPath(), copy);

  RunWideState::ResetAll();
  UseDataFolder("new device");
  ASSERT_TRUE(Store::Init());
  // Half a second is 30 frames of 1/60 s: after 28 there must be no answer, after 28 + 4 = 32
  // there must be one.
  Store::Control().restoreSeconds = 0.5;
  std::optional<std::vector<StoreReceipt>> restored;
  Store::RestorePurchases(
      [&restored](std::vector<StoreReceipt> receipts) { restored = std::move(receipts); });
  Frames(28);
  EXPECT_FALSE(restored) << "answered before its delay";
  Frames(4);
  ASSERT_TRUE(restored);
  // In the order of purchase and without the coins, which are used up once and not restored.
  EXPECT_EQ(Ids(*restored), (std::vector<std::string>{noAds.receiptId, membership.receiptId}));
  EXPECT_EQ((*restored)[0].productId, "shop_pack_ads_v2");
  EXPECT_TRUE((*restored)[0].granted);
  EXPECT_FALSE((*restored)[1].granted) << "granted or not, the game decides what its save lacks";
}

TEST_F(StoreTest, AReceiptThatCannotBeWrittenFailsThePurchase) {
  folder.Write("blocker", "a file, not a folder");
  DataFolder::Set((folder.Path() / "blocker" / "data").string());
  // Init succeeds although the folder cannot be made; the trouble first shows when a receipt has
  // to be written.
  ASSERT_TRUE(Store::Init());
  LogCapture log;
  Outcome outcome;
  ASSERT_TRUE(Buy("shop_pack_special_1_v2", outcome));
  Store::Confirm();
  Frames(60);
  // Without a receipt on disk a kill could lose the purchase, so the store reports a failure and
  // keeps nothing pending, under a code of its own that tells it from a configured failure.
  EXPECT_EQ(outcome.result, PurchaseResult::Failed);
  EXPECT_FALSE(outcome.receipt);
  EXPECT_EQ(Store::LastFailureCode(), Store::LedgerFailureCode);
  EXPECT_TRUE(Store::PendingGrants().empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "receipt ledger not saved"), 1);
}

TEST_F(StoreTest, AGrantMarkedWhileTheDiskRefusedIsWrittenOnceItTakesWritesAgain) {
  ASSERT_TRUE(Store::Init());
  const StoreReceipt receipt = Bought("shop_pack_gold_3", false);
  const fs::path data = folder.Path() / "data";
  // Moving the folder away and putting a file in its place makes each write fail while the old
  // ledger stays whole for later.
  fs::rename(data, folder.Path() / "away");
  folder.Write("data", "a file where the folder was");
  LogCapture log;
  Store::MarkGranted(receipt.receiptId);
  EXPECT_TRUE(Store::PendingGrants().empty()) << "granted in this run whatever the disk says";
  // Six seconds of frames, during which the error must not be logged again.
  Frames(6 * 60);
  EXPECT_EQ(log.Count(LogLevel::Error, "receipt ledger not saved"), 1) << "once a streak";
  // The file has to go first, since a folder cannot be renamed onto a plain file.
  fs::remove(data);
  fs::rename(folder.Path() / "away", data);
  // Nothing is called on the store here, so the frames alone must bring the unsaved grant to disk.
  Frames(6 * 60);
  EXPECT_TRUE(log.Contains("saved again"));
  Restart();
  EXPECT_TRUE(Store::PendingGrants().empty()) << "the grant reached the disk without another purchase";
}

TEST_F(StoreTest, TheConfigurationSetsTheBehaviourAndLeavesOutProductsThatCannotBeSold) {
  // Seven products, of which five are left out: an empty id, a repeated id, a negative price, an
  // empty currency and a currency in lower case. The remaining two go on sale.
  folder.Write("assets/Config/Prices.json", R"({"type": "StorePrices", "processSeconds": 2, "failureCode": 9,
    "products": [
      {"id": "good", "title": "Good", "price": 1.99, "currency": "EUR"},
      {"id": "", "title": "No id", "price": 1, "currency": "EUR"},
      {"id": "good", "title": "Twice", "price": 1, "currency": "EUR"},
      {"id": "negative", "price": -1, "currency": "EUR"},
      {"id": "no currency", "price": 1, "currency": ""},
      {"id": "lower case", "price": 1, "currency": "eur"},
      {"id": "untitled", "price": 0.99, "currency": "USD", "kept": true}
    ]})");
  Resources::SetRoot(folder.Path() / "assets");
  LogCapture log;
  ASSERT_TRUE(Store::Init());
  EXPECT_DOUBLE_EQ(Store::Control().processSeconds, 2.0);
  EXPECT_DOUBLE_EQ(Store::Control().restoreSeconds, 0.8) << "absent fields keep their defaults";
  EXPECT_EQ(Store::Control().failureCode, 9);
  ASSERT_EQ(Store::Products().size(), 2u);
  // The first entry with an id wins; the later "Twice" is turned away.
  EXPECT_EQ(Store::Products()[0].title, "Good");
  // A product without a title is sold under its id.
  EXPECT_EQ(Store::Products()[1].title, "untitled");
  EXPECT_TRUE(Store::Products()[1].kept);
  EXPECT_EQ(log.Count(LogLevel::Error, "not on sale"), 5);
}

TEST_F(StoreTest, WithoutAConfigurationNothingIsOnSale) {
  struct Case {
    const char* name;
    const char* document;
  };
  // A field the store does not know spoils the document just as a wrong type does, so a misspelt
  // setting is noticed instead of being silently ignored.
  for (const Case& c : {Case{"missing", nullptr}, Case{"broken", R"({"type": "StorePrices", "products": 3})"},
                        Case{"an unknown field", R"({"type": "StorePrices", "processSecs": 1})"}}) {
    // Also forgets that the error was reported, so each case must log it once more.
    RunWideState::ResetAll();
    enginetest::TempFolder assets;
    // The "missing" case leaves the folder empty.
    if (c.document)
      assets.Write("Config/Prices.json", c.document);
    Resources::SetRoot(assets.Path());
    LogCapture log;
    EXPECT_FALSE(Store::Init()) << c.name;
    EXPECT_FALSE(Store::IsInitialized()) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Error, "no price configuration"), 1) << c.name;
    Outcome outcome;
    // Buying without a price list is refused and must not repeat the error that Init logged.
    EXPECT_FALSE(Buy("shop_pack_gold_1", outcome)) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Error, "no price configuration"), 1) << c.name << ": reported once a run";
  }
}

} // namespace
