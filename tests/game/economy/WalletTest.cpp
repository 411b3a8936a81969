// The two wallets: what a fresh profile holds, what reaches the disk and when, what is refused, and
// the compact text of coin amounts.

#include "../GameTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameMaster.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsData.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/persistence/Profile.h"
#include "game/services/AdsService.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr uint64_t Top = std::numeric_limits<uint64_t>::max();

// An ad service that only counts the cool-down resets it is asked for.
class CountingAds : public ZK_IAdsService {
public:
  // Tests compare this count with the number of accepted spends; the overrides that return a
  // result answer false, so no ad is ever shown.
  int coolDownResets = 0;

  void Init() override {}
  bool ShowReward(const std::string&, std::function<void(bool)>) override { return false; }
  bool ShowInter(const std::string&, std::function<void(bool)>) override { return false; }
  bool IsCanShowReward() const override { return false; }
  bool ShowBanner() override { return false; }
  void ResetCoolDown() override { ++coolDownResets; }
};

class WalletTest : public GameTest {
protected:
  // The time scale outlives the test object, and one test sets it to 0. Resetting it here covers a
  // test that ended early on a failed assertion as well.
  void TearDown() override {
    eng::Time::SetScale(1.f);
    GameTest::TearDown();
  }

  // What a new process would read: a profile of its own, straight from the files.
  static uint64_t GoldOnDisk() { return Profile().LoadDefault<uint64_t>(ProfileVariableType::Gold, 0); }
  // Tells a saved balance of 0 from one that was never saved, which GoldOnDisk cannot do.
  static bool GoldFileExists() { return Profile().IsExist(ProfileVariableType::Gold); }
  static int SkipersOnDisk() { return Profile().LoadDefault<int>(ProfileVariableType::ZK_Skipers, 0); }

  // Call this before the wallet is made: a wallet takes its balance from the profile when it is
  // created. The last argument writes the value to disk as well.
  static void SaveGold(uint64_t coins) {
    ZK_GameMaster::PlayerProfile()->Set<uint64_t>(ProfileVariableType::Gold, coins, true);
  }
  static void SaveSkipers(int skipers) {
    ZK_GameMaster::PlayerProfile()->Set<int>(ProfileVariableType::ZK_Skipers, skipers, true);
  }

  // A wallet past its first frame, whose own start-up add has been raised already.
  static ZK_CoinsCurrency* Coins() {
    // Without this frame, a handler subscribed by the test would count the start-up CoinsAdded
    // along with the adds under test.
    ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();
    eng::Engine::Step(1.0 / 60);
    return coins;
  }
};

TEST_F(WalletTest, AFreshProfileStartsWithTheStartCoinsSavedBeforeTheFirstFrame) {
  ZK_GameMaster::Instance();
  // Making the game master must not write a balance. It is the creation of the wallet that gives
  // and saves the start coins.
  ASSERT_FALSE(GoldFileExists());
  const uint64_t start = ZK_GameSettings::Current().StartCoinsUnsigned();
  ASSERT_GT(start, 0u);

  ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();

  EXPECT_EQ(coins->Get(), start);
  EXPECT_EQ(GoldOnDisk(), start) << "a quit before the first frame must not give the start coins again";
}

// A stored 0 belongs to a player who has spent everything, not to a new profile, so no start coins
// may follow. The frame after it checks that the start-up add leaves the saved value alone.
TEST_F(WalletTest, ASavedBalanceIsKeptEvenWhenItIsZero) {
  SaveGold(0);
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->Get(), 0u);
  eng::Engine::Step(1.0 / 60);
  EXPECT_EQ(GoldOnDisk(), 0u);
}

TEST_F(WalletTest, TheWalletIsFoundOrMadeOnceAndForgottenWithItsObject) {
  EXPECT_FALSE(ZK_CoinsCurrency::HasInstance());
  ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();
  EXPECT_EQ(coins->Owner().Name(), "ZK_CoinsCurrency");
  EXPECT_EQ(ZK_CoinsCurrency::Instance(), coins);
  EXPECT_TRUE(ZK_CoinsCurrency::HasInstance());
  // The static instance must be cleared along with the object, or Instance() would go on returning
  // a destroyed wallet.
  eng::Engine::DestroyImmediate(&coins->Owner());
  EXPECT_FALSE(ZK_CoinsCurrency::HasInstance());
}

TEST_F(WalletTest, TheFirstFrameRaisesCoinsAddedSoCountersShowTheBalance) {
  ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();
  int added = 0;
  auto heard = coins->CoinsAdded.Subscribe([&] { ++added; });
  eng::Engine::Step(1.0 / 60);
  EXPECT_EQ(added, 1);
}

// Found coins have a sum of their own, 70 + 5 = 75. They neither change the balance nor raise
// CoinsAdded, and resetting them leaves the balance as it was.
TEST_F(WalletTest, FoundCoinsStayOutOfTheSavedBalance) {
  SaveGold(1000);
  ZK_CoinsCurrency* coins = Coins();
  int added = 0;
  auto heard = coins->CoinsAdded.Subscribe([&] { ++added; });

  coins->Add(70, true);
  coins->Add(5, true);

  EXPECT_EQ(coins->FoundCoins(), 75u);
  EXPECT_EQ(coins->Get(), 1000u);
  EXPECT_EQ(GoldOnDisk(), 1000u);
  EXPECT_EQ(added, 0);
  coins->ResetFoundedCurrency();
  EXPECT_EQ(coins->FoundCoins(), 0u);
}

TEST_F(WalletTest, ADelayedAddLandsAfterItsRealSecondsEvenWhileTimeIsHeld) {
  SaveGold(1000);
  ZK_CoinsCurrency* coins = Coins();
  int added = 0;
  auto heard = coins->CoinsAdded.Subscribe([&] { ++added; });
  // With the scale at 0 game time stands still, so a wait counted in game time would never end.
  eng::Time::SetScale(0.f);

  // The add has two halves: the saved balance rises to 1500 at once, while the shown one stays at
  // 1000 until 0.85 seconds have passed. The checks at 0.8 and 0.9 seconds lie on either side of
  // that moment.
  coins->Add(500, false, 0.85f);
  RunFor(0.8);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(coins->Get(), 1000u) << "shown once the payout has counted up";
  EXPECT_EQ(GoldOnDisk(), 1500u) << "saved at once: a kill during the wait must not lose it";
  EXPECT_FALSE(coins->SpendCoins(1500)) << "what is not shown yet cannot be spent";

  RunFor(0.1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(coins->Get(), 1500u);
  EXPECT_EQ(GoldOnDisk(), 1500u);
  RunFor(1.0);
  EXPECT_EQ(coins->Get(), 1500u) << "paid once";
}

TEST_F(WalletTest, ADelayedAddOutlivesItsWalletAndIsPaidOnce) {
  SaveGold(1000);
  ZK_CoinsCurrency* coins = Coins();
  coins->Add(500, false, 0.85f);
  RunFor(0.5);
  // The wallet goes at 0.5 seconds, so the wait ends with no wallet to show the coins in. The next
  // one loads 1500 from disk; paying the add again on top would make it 2000.
  eng::Engine::DestroyImmediate(&coins->Owner());
  RunFor(1.0);

  EXPECT_EQ(GoldOnDisk(), 1500u);
  ZK_CoinsCurrency* next = ZK_CoinsCurrency::Instance();
  EXPECT_EQ(next->Get(), 1500u);
  RunFor(1.0);
  EXPECT_EQ(next->Get(), 1500u);
  EXPECT_EQ(GoldOnDisk(), 1500u);
}

// The saved balance is the shown one plus what is still waiting. After the spend that is 700 + 500
// = 1200; saving only the shown 700 would lose the payout if the game ended now.
TEST_F(WalletTest, ASpendDuringADelayedAddKeepsThePayoutOnDisk) {
  SaveGold(1000);
  ZK_CoinsCurrency* coins = Coins();
  coins->Add(500, false, 0.85f);
  ASSERT_TRUE(coins->SpendCoins(300));
  EXPECT_EQ(GoldOnDisk(), 1200u);
  EXPECT_EQ(coins->Get(), 700u);
  RunFor(1.0);
  EXPECT_EQ(coins->Get(), 1200u);
}

// Only 10 of the 500 coins fit, so 10 is the amount that waits. The shown balance then lands
// exactly on Top.
TEST_F(WalletTest, ADelayedAddPastTheLargestBalanceShowsOnlyWhatItAdded) {
  SaveGold(Top - 10);
  ZK_CoinsCurrency* coins = Coins();
  coins->Add(500, false, 0.85f);
  EXPECT_EQ(GoldOnDisk(), Top);
  EXPECT_EQ(coins->Get(), Top - 10);
  RunFor(1.0);
  EXPECT_EQ(coins->Get(), Top);
}

TEST_F(WalletTest, AQuitPaysAPendingAddOnceAndTheDelayDoesNotPayItAgain) {
  SaveGold(1000);
  ZK_CoinsCurrency* coins = Coins();
  coins->Add(500, false, 0.85f);
  // Found coins can wait as well. They are not part of the saved balance, but the quit must still
  // land them, once.
  coins->Add(20, true, 0.85f);
  RunFor(0.2);

  eng::Engine::Quit();
  EXPECT_EQ(GoldOnDisk(), 1500u);
  EXPECT_EQ(coins->FoundCoins(), 20u);

  // The 0.85 seconds run out in here. Both sums must stay as the quit left them.
  RunFor(1.0);
  EXPECT_EQ(coins->Get(), 1500u);
  EXPECT_EQ(coins->FoundCoins(), 20u);

  coins->Add(7, false, 0.85f);
  EXPECT_EQ(GoldOnDisk(), 1507u) << "no frame may come after a quit to end the wait";
}

TEST_F(WalletTest, AddingPastTheLargestBalanceStopsThere) {
  struct Case {
    const char* name;
    uint64_t before;
    uint64_t added;
    uint64_t after;
  };
  // The second case adds up to 2^64, which plain uint64_t arithmetic would turn into 0.
  const Case cases[] = {
      {"exactly to the top", Top - 10, 10, Top}, {"one past the top", Top - 10, 11, Top},
      {"the top onto the top", Top, Top, Top},   {"the top onto nothing", 0, Top, Top},
      {"an ordinary add", 40, 60, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveGold(c.before);
    ZK_CoinsCurrency* coins = Coins();
    // The found coins start from the same amount as the balance, so one expected value serves both
    // sums.
    coins->SetFoundCoins(c.before);

    coins->Add(c.added, false);
    coins->Add(c.added, true);

    EXPECT_EQ(coins->Get(), c.after);
    EXPECT_EQ(GoldOnDisk(), c.after);
    EXPECT_EQ(coins->FoundCoins(), c.after);
    // The next case needs a new wallet, because this one would keep its balance and not read the
    // newly saved one.
    eng::Engine::DestroyImmediate(&coins->Owner());
  }
}

// The amount must be compared before it is subtracted: 40 - 41 would wrap to a huge unsigned
// balance. A refused spend writes nothing and raises no CoinsSpended.
TEST_F(WalletTest, SpendingIsRefusedUnlessTheBalanceCoversIt) {
  struct Case {
    const char* name;
    uint64_t balance;
    uint64_t spent;
    bool accepted;
    uint64_t after;
  };
  const Case cases[] = {
      {"more than the balance", 40, 100, false, 40},
      {"one more than the balance", 40, 41, false, 40},
      {"anything from nothing", 0, 1, false, 0},
      {"the whole balance", 40, 40, true, 0},
      {"some of it", 40, 15, true, 25},
      {"all of the largest balance", Top, Top, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveGold(c.balance);
    ZK_CoinsCurrency* coins = Coins();
    int spended = 0;
    auto heard = coins->CoinsSpended.Subscribe([&] { ++spended; });

    EXPECT_EQ(coins->SpendCoins(c.spent), c.accepted);

    EXPECT_EQ(coins->Get(), c.after);
    EXPECT_EQ(GoldOnDisk(), c.after);
    EXPECT_EQ(spended, c.accepted ? 1 : 0);
    // The handler refers to this round's counter, so it is cancelled before the counter goes out
    // of scope.
    heard.Cancel();
    eng::Engine::DestroyImmediate(&coins->Owner());
  }
}

// Amounts below 1000 are written whole, larger ones with one decimal even when it is 0. Cutting
// instead of rounding keeps 999999 at "999.9k", where rounding would show "1000.0k". D is the last
// unit, so Top keeps five digits in front of the point.
TEST_F(WalletTest, TheCompactFormatTruncatesToOneDecimalAtEveryUnit) {
  struct Case {
    uint64_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1.0k"},
      {1099, "1.0k"},
      {1550, "1.5k"},
      {999999, "999.9k"},
      {1000000, "1.0M"},
      {1050000, "1.0M"},
      {1234567, "1.2M"},
      // Float arithmetic would round these up to the next unit.
      {16777217, "16.7M"},
      {999999999, "999.9M"},
      {1000000000, "1.0B"},
      {25000000000, "25.0B"},
      {999999999999, "999.9B"},
      {1000000000000, "1.0C"},
      {999999999999999, "999.9C"},
      {1000000000000000, "1.0D"},
      {Top, "18446.7D"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZK_CoinsCurrency::ConvertToCutBack(c.value), c.text) << c.value;
}

class SkipersTest : public WalletTest {
protected:
  void SetUp() override {
    WalletTest::SetUp();
    ZK_GameMaster::Instance()->SetAdsService(&ads);
  }
  // The ad service is a member of the fixture and dies with it, so the game master must let go of
  // it first. HasInstance() is asked beforehand because Instance() could make a new master during
  // the clean-up.
  void TearDown() override {
    if (ZK_GameMaster::HasInstance())
      ZK_GameMaster::Instance()->SetAdsService(nullptr);
    WalletTest::TearDown();
  }

  // Runs one frame like Coins(), so start-up notices are over before a test subscribes.
  static ZK_SkipersCurrency* Skipers() {
    ZK_SkipersCurrency* skipers = ZK_SkipersCurrency::Instance();
    eng::Engine::Step(1.0 / 60);
    return skipers;
  }

  CountingAds ads;
};

// Each accepted spend resets the ad cool-down once, whatever its size, and a refused one leaves it
// alone. A negative amount is refused too, since subtracting -1 from 5 would hand out a skiper.
TEST_F(SkipersTest, ASpendTakesSkipersAndBuysQuietOnlyWhenTheBalanceCoversIt) {
  struct Case {
    const char* name;
    int balance;
    int spent;
    bool accepted;
    int after;
  };
  const Case cases[] = {
      {"one from none", 0, 1, false, 0},         {"one from one", 1, 1, true, 0},
      {"more than the balance", 2, 3, false, 2}, {"some of the balance", 5, 2, true, 3},
      {"a negative amount", 5, -1, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveSkipers(c.balance);
    ZK_SkipersCurrency* skipers = Skipers();
    // Cleared once the wallet has started, so earlier cases and the start-up do not count towards
    // this one.
    ads.coolDownResets = 0;
    int spended = 0;
    auto heard = skipers->SkipersSpended.Subscribe([&] { ++spended; });

    // Asked first and without effect: TrySpend on the next line still finds the full balance.
    EXPECT_EQ(skipers->CanSpend(c.spent), c.accepted);
    EXPECT_EQ(skipers->TrySpend(c.spent), c.accepted);

    EXPECT_EQ(skipers->Get(), c.after);
    EXPECT_EQ(SkipersOnDisk(), c.after);
    EXPECT_EQ(ads.coolDownResets, c.accepted ? 1 : 0);
    EXPECT_EQ(spended, c.accepted ? 1 : 0);
    heard.Cancel();
    eng::Engine::DestroyImmediate(&skipers->Owner());
  }
}

// SetUp installed a service, so it is taken away again here. The cool-down reset is an extra that
// a spend must not depend on.
TEST_F(SkipersTest, ASpendWithoutAnAdServiceStillSpends) {
  ZK_GameMaster::Instance()->SetAdsService(nullptr);
  SaveSkipers(1);
  EXPECT_TRUE(Skipers()->TrySpend(1));
  EXPECT_EQ(SkipersOnDisk(), 0);
}

// Starting one below the largest int, an add of 5 stops at the limit instead of overflowing, which
// is undefined for a signed int. The event is still raised. A negative add changes nothing and
// raises nothing.
TEST_F(SkipersTest, AddsAreSavedRaisedAndHeldWithinTheIntRange) {
  SaveSkipers(std::numeric_limits<int>::max() - 1);
  ZK_SkipersCurrency* skipers = Skipers();
  int added = 0;
  auto heard = skipers->SkipersAdded.Subscribe([&] { ++added; });

  skipers->Add(5);
  EXPECT_EQ(skipers->Get(), std::numeric_limits<int>::max());
  EXPECT_EQ(SkipersOnDisk(), std::numeric_limits<int>::max());
  EXPECT_EQ(added, 1);

  skipers->Add(-3);
  EXPECT_EQ(skipers->Get(), std::numeric_limits<int>::max()) << "taking skipers goes through TrySpend";
  EXPECT_EQ(added, 1);
}

TEST_F(SkipersTest, ABalanceIsReadBeforeTheFirstFrameAndADamagedNegativeOneCountsAsNone) {
  SaveSkipers(7);
  EXPECT_EQ(ZK_SkipersCurrency::Instance()->Get(), 7);
  // A living wallet keeps the balance it has read, so it must go before the damaged value can be
  // tried.
  eng::Engine::DestroyImmediate(&ZK_SkipersCurrency::Instance()->Owner());
  SaveSkipers(-4);
  EXPECT_EQ(ZK_SkipersCurrency::Instance()->Get(), 0);
}

} // namespace
