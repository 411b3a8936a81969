// The three upgrades on a level of their own: prices from a small tuning asset, a wallet, and a
// stand-in coin maker farm where income needs one.

#include "../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Services.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/GameSettings.h"
#include "game/economy/BounceImprovement.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/ImprovementPurchase.h"
#include "game/economy/IncomeFarm.h"
#include "game/economy/IncomeImprovement.h"
#include "game/economy/LaunchPower.h"
#include "game/economy/PowerImprovement.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A coin maker farm that opens at a number of steps and records what the income upgrade tells it.
class TestFarm : public ZK_IncomeFarm {
  ENG_TYPE(TestFarm)
public:
  int activeOnStep = 10;
  bool unlocked = true;
  // One entry per SetMultiplier call, in order, so the size also tells how often the farm was told
  // and not only what it heard last.
  std::vector<float> multipliers;
  int unlockTries = 0;

  void Awake() override { eng::Services::Provide<ZK_IncomeFarm>(this); }
  int ActiveOnStep() const override { return activeOnStep; }
  bool Unlocked() const override { return unlocked; }
  void SetMultiplier(float multiplier) override { multipliers.push_back(multiplier); }
  void TryUnlockFarm() override { ++unlockTries; }
};

// Saved steps go into the preferences before MakeLevel, because the upgrades read them while the
// level starts. A later change of a step is made on the live Step field, which the lock and price
// rules read at once.
class ImprovementTest : public GameTest {
protected:
  // The base set-up comes first because dataFolder is used below. The asset files must then exist,
  // and the resource root must point at them, before the settings prefab is instantiated.
  void SetUp() override {
    GameTest::SetUp();
    ZK_GameMaster::Instance();
    // A logged event is its name plus its step, such as "ZK_power_up 6". Improved notices go into
    // the same log, which lets a test compare the order of the two.
    ZK_GameMaster::SetEventTransport([this](const std::string& name, const EventParameters& parameters) {
      log.push_back(name + Step(parameters));
    });
    root = dataFolder / "resources";
    // The start costs and multipliers differ for each kind, so a price taken from the wrong
    // upgrade's tuning shows up as a wrong number. StartCoins is 0, which leaves the wallet with
    // exactly what MakeLevel adds.
    Write(root / "Data" / "Tuning.json", R"({"type": "ZK_GameSettingsData", "StartCoins": 0,
      "StartCostUpgradePower": 100, "MultiplierCostUpgradePower": 1.5,
      "StartCostUpgradeBounce": 10, "MultiplierCostUpgradeBounce": 2.0,
      "StartCostUpgradeIncome": 7, "MultiplierCostUpgradeIncome": 3.0,
      "IncomeMagnificationMultiplier": 1.25})");
    // Asset names are given relative to the resource root and without the extension: "Data/Tuning"
    // is the Data/Tuning.json written just above. Both fields point to that one asset.
    Write(root / "Settings.json", R"({"name": "Settings", "components": [{"type": "ZK_GameSettings",
      "_QV_GameSettings": "Data/Tuning", "_ZK_GameSettings": "Data/Tuning"}]})");
    eng::Resources::SetRoot(root.string());
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // tuning.
    ASSERT_NE(eng::Loader::Instantiate("Settings"), nullptr);
  }

  // Gives " 6" for a Step parameter of 6 and an empty text for an event without one. The value
  // must be held as int64_t, since std::get throws for another alternative.
  static std::string Step(const EventParameters& parameters) {
    for (const auto& [key, value] : parameters)
      if (key == "Step")
        return " " + std::to_string(std::get<int64_t>(value));
    return "";
  }

  // The folders are made first because ofstream does not create them. The stream is a temporary,
  // so the file is flushed and closed by the end of the statement and can be read straight after.
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // The level: the three upgrades (and the farm when asked), started; the wallet holds `gold`.
  // lastView follows the power button's view.
  void MakeLevel(uint64_t gold, bool withFarm = false) {
    // The coins are in the wallet before the upgrades exist, so their first look at the balance
    // already sees them.
    ZK_CoinsCurrency::Instance()->Add(gold, false);
    eng::GameObject* level = eng::Engine::CreateObject("Level");
    // The farm joins the level ahead of the upgrades, and income finds it during its start.
    // Without it the farm pointer stays null.
    if (withFarm)
      farm = level->AddComponent<TestFarm>();
    power = level->AddComponent<ZK_PowerImprovement>();
    bounce = level->AddComponent<ZK_BounceImprovement>();
    income = level->AddComponent<ZK_IncomeImprovement>();
    // One frame lets the components start. The subscriptions below come after it, so notices
    // raised during the start reach neither the log nor lastView.
    eng::Engine::Step(1.f / 60.f);
    for (ZK_Improvement* improvement :
         {static_cast<ZK_Improvement*>(power), static_cast<ZK_Improvement*>(bounce),
          static_cast<ZK_Improvement*>(income)}) {
      improvement->Improved.Subscribe(
          [this, improvement] { log.push_back(std::string(improvement->TypeName()) + " improved"); });
    }
    power->ViewRefreshed.Subscribe([this](int step, uint64_t cost, bool isAds, uint64_t reward) {
      lastView = {step, cost, isAds, reward};
    });
    // The start's own refresh came before the subscription, so one is asked for here. Otherwise
    // lastView would keep its defaults until something changed.
    power->RefreshView();
  }

  // A new start of the game on the same data folder: nothing of this process's game is left.
  static void Restart() {
    // The live objects go first, then the run-wide state, and the preferences are read again from
    // disk. The resource root moves to the shipped assets, not the small tuning of SetUp. The
    // fixture's component pointers are not cleared, so a test that restarts must not use a level
    // made before.
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::PreferenceStore::Reload();
    eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
    ZK_GameMaster::Instance();
  }

  // Instance() makes the wallet when there is none, so this call can itself trigger the loading
  // and settling of the balance.
  static uint64_t Gold() { return ZK_CoinsCurrency::Instance()->Get(); }
  // Reads through a profile of its own, so a balance that only sits in the game's memory is not
  // mistaken for a saved one. A missing value also reads as 0.
  static uint64_t GoldOnDisk() { return Profile().LoadDefault<uint64_t>(ProfileVariableType::Gold, 0); }

  // The arguments of one ViewRefreshed call. In the cases below the reward equals the price of the
  // next two steps: at step 1 that is 100 + 150 = 250. The defaulted comparison lets a test check
  // all four values at once.
  struct View {
    int step = 0;
    uint64_t cost = 0;
    bool isAds = false;
    uint64_t reward = 0;
    bool operator==(const View&) const = default;
  };

  std::filesystem::path root;
  std::vector<std::string> log;
  View lastView;
  // The level object owns these components; they are null until MakeLevel has run.
  ZK_PowerImprovement* power = nullptr;
  ZK_BounceImprovement* bounce = nullptr;
  ZK_IncomeImprovement* income = nullptr;
  TestFarm* farm = nullptr;
};

TEST_F(ImprovementTest, AStepCostsTheStartCostTimesTheMultiplierOncePerStepPastTheFirst) {
  MakeLevel(0);
  // The product is truncated once, at the end: step 4 is 100 x 1.5^3 = 337.5, paid as 337, and
  // step 5 is 506.25, paid as 506. Multiplying the already truncated 337 would give 505. Step 0
  // costs the same as step 1.
  const std::vector<std::pair<int, uint64_t>> powerCosts{{0, 100}, {1, 100}, {2, 150},
                                                         {3, 225}, {4, 337}, {5, 506}};
  for (const auto& [step, cost] : powerCosts)
    EXPECT_EQ(power->GetCostForStep(step), cost) << "step " << step;
  // Each kind prices from its own tuning.
  EXPECT_EQ(bounce->GetCostForStep(3), 40u);
  // 7 x 3 x 3 = 63, as bounce's 40 is 10 x 2 x 2.
  EXPECT_EQ(income->GetCostForStep(3), 63u);
  EXPECT_EQ(power->Cost(), 100u) << "the next step of a fresh save is step 1's price";
}

// The step now held supplies the first term, so from step 2 three steps cost 150 + 225 + 337 =
// 712. A count of zero or less sums nothing.
TEST_F(ImprovementTest, TheCostOfTheNextStepsSumsFromTheCurrentStep) {
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, 2);
  MakeLevel(0);
  EXPECT_EQ(power->Step, 2);
  EXPECT_EQ(power->GetCostForNextSteps(3), 150u + 225u + 337u);
  EXPECT_EQ(power->GetCostForNextSteps(1), power->Cost());
  EXPECT_EQ(power->GetCostForNextSteps(0), 0u);
  EXPECT_EQ(power->GetCostForNextSteps(-2), 0u);
}

// The new step and the reduced balance must both be on disk when Improve returns, not only in the
// live objects.
TEST_F(ImprovementTest, BuyingAStepSavesItTakesItsPriceAndReportsTheNewStep) {
  MakeLevel(1000);
  ASSERT_TRUE(power->Improve(1));
  EXPECT_EQ(power->Step, 2);
  EXPECT_EQ(eng::PreferenceStore::GetInt(PrefsKeys::ZK_Power, 1), 2);
  EXPECT_EQ(Gold(), 900u);
  EXPECT_EQ(GoldOnDisk(), 900u);
  EXPECT_EQ(power->Cost(), 150u);
  EXPECT_EQ(lastView, (View{2, 150, false, 150 + 225}));
  EXPECT_FALSE(improvement_purchase::Pending()) << "the journal entry is gone once the purchase is whole";
  // Power raises Improved before it reports; the other two report first.
  EXPECT_FALSE(bounce->Improve(0)) << "no step is no purchase";
  // Bounce is locked below power step 5, so power is lifted there in the preferences and in the
  // live field alike before bounce is bought.
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, 5);
  power->Step = 5;
  log.clear();
  ASSERT_TRUE(bounce->Improve(1));
  EXPECT_EQ(log, (std::vector<std::string>{"ZK_bounce_up 2", "ZK_BounceImprovement improved"}));
  log.clear();
  // The wallet still covers this: 1000 - 100 - 10 leaves 890, and step 5 costs 506.
  ASSERT_TRUE(power->Improve(1));
  EXPECT_EQ(log, (std::vector<std::string>{"ZK_PowerImprovement improved", "ZK_power_up 6"}));
}

// 99 coins are one short of the first price. The step key must stay absent too, which shows that
// neither the start nor the refusal writes a default step.
TEST_F(ImprovementTest, BuyingWithoutTheCoinsIsRefusedAndChangesNothing) {
  MakeLevel(99);
  EXPECT_TRUE(power->IsAds());
  EXPECT_FALSE(power->CanImprove());
  log.clear();
  EXPECT_FALSE(power->Improve(1));
  EXPECT_EQ(power->Step, 1);
  EXPECT_FALSE(eng::PreferenceStore::HasKey(PrefsKeys::ZK_Power));
  EXPECT_EQ(Gold(), 99u);
  EXPECT_EQ(GoldOnDisk(), 99u);
  EXPECT_TRUE(log.empty());
  // Two steps at once cost both steps: 100 + 150 is more than a balance of 200.
  ZK_CoinsCurrency::Instance()->Add(101, false);
  // A purchase of several steps is all or nothing: the one step that 200 coins would cover is not
  // bought in its place.
  EXPECT_FALSE(power->Improve(2));
  EXPECT_EQ(Gold(), 200u);
  EXPECT_TRUE(power->Improve(1));
  EXPECT_EQ(Gold(), 100u);
}

// The test never refreshes the view itself, so each change seen here follows from the wallet. A
// balance equal to the price is enough: 100 coins switch the ad offer off, and 99 bring it back.
TEST_F(ImprovementTest, TheViewHearsWhenTheBalanceChangesWhetherTheStepIsAffordable) {
  MakeLevel(50);
  EXPECT_TRUE(lastView.isAds);
  ZK_CoinsCurrency::Instance()->Add(50, false);
  EXPECT_EQ(lastView, (View{1, 100, false, 250}));
  ZK_CoinsCurrency::Instance()->SpendCoins(1);
  EXPECT_TRUE(lastView.isAds);
}

TEST_F(ImprovementTest, ThePowerRuleGivesItsStepsPowerAndKeepsTheBoughtStep) {
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, 7);
  MakeLevel(0);
  EXPECT_NEAR(power->ApplyImprove(4), 1.2f, 1e-6f) << "1.1 + 0.05 x sqrt(4) with the default factors";
  EXPECT_EQ(power->PowerStep, 7) << "the bought step, whatever step the power was taken at";
  // One step gives 1.1 + 0.05 x sqrt(1) = 1.15, so the first step is already above the base.
  EXPECT_NEAR(launch_power::PowerForStep(1), 1.15f, 1e-6f);
}

// The bought step is held at the gate step until the gate monster is shot, and at the first space
// step afterwards. Step 12 therefore launches as 8 before and as 10 after, while a step under the
// limit is used as it is.
TEST_F(ImprovementTest, ALaunchTakesTheBoughtStepHeldByTheGateMonsterAndTheSpaceCap) {
  struct Case {
    int bought;
    bool gateShot;
    int used;
  };
  // Gate step 8, first space step 10.
  for (const Case& c : {Case{1, false, 1}, Case{8, false, 8}, Case{9, false, 8}, Case{9, true, 9},
                        Case{12, true, 10}, Case{12, false, 8}})
    EXPECT_EQ(launch_power::LaunchStep(c.bought, c.gateShot, 8, 10), c.used) << c.bought << " " << c.gateShot;
}

// The lock shows (power step - 1) / 4, held at 1: step 3 gives 0.5 and step 6 still gives 1.
// SetActive is called at all six steps, but only steps 5 and 6 raise ActiveChanged.
TEST_F(ImprovementTest, BounceOpensAQuarterPerPowerStepAndOnlyOnceOpenCanBeBoughtOrHeld) {
  MakeLevel(1000);
  std::vector<float> shown;
  bounce->LockRefreshed.Subscribe([&shown](float value) { shown.push_back(value); });
  std::vector<bool> actives;
  bounce->ActiveChanged.Subscribe([&actives](bool active) { actives.push_back(active); });
  for (int step = 1; step <= 6; ++step) {
    power->Step = step;
    bounce->TryUnlock();
    EXPECT_EQ(bounce->Islocked(), step < 5) << "power step " << step;
    bounce->SetActive(false);
  }
  EXPECT_EQ(shown, (std::vector<float>{0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.f}));
  EXPECT_EQ(actives, (std::vector<bool>{false, false})) << "heard only from power step 5 on";
  // Opening is not remembered: the lock follows power's present step, so going back to 4 closes
  // bounce again. The price of 10 is well covered, which leaves the lock as the reason for the
  // refusal.
  power->Step = 4;
  EXPECT_FALSE(bounce->Improve(1)) << "a locked step is not sold";
  EXPECT_EQ(Gold(), 1000u);
}

// Nothing here calls TryUnlock; the single refresh comes from the purchase itself. Step 4 costs
// 337 and lifts power to 5, the step at which bounce opens, with 663 coins left for its price of
// 10.
TEST_F(ImprovementTest, PowerImprovedRefreshesTheBounceLock) {
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, 4);
  MakeLevel(1000);
  std::vector<float> shown;
  bounce->LockRefreshed.Subscribe([&shown](float value) { shown.push_back(value); });
  ASSERT_TRUE(power->Improve(1));
  EXPECT_EQ(shown, (std::vector<float>{1.f}));
  EXPECT_TRUE(bounce->CanImprove());
}

// The wallet covers the price of 7 many times over, so the refusal comes from the lock alone.
TEST_F(ImprovementTest, WithoutAFarmIncomeStaysLockedAndItsPriceIsNotTaken) {
  MakeLevel(1000);
  EXPECT_EQ(income->LockProgress(), 0.f);
  EXPECT_TRUE(income->IsLocked());
  EXPECT_FALSE(income->CanImprove());
  EXPECT_FALSE(income->Improve(1));
  EXPECT_EQ(Gold(), 1000u);
  EXPECT_EQ(income->Multiplier(), 1.f);
}

// Bounce's steps count even while power step 3 keeps bounce itself locked. Later 6 + 5 gives 11 of
// 10, held at 1. Full progress is not enough, because the farm's own Unlocked() is asked as well.
TEST_F(ImprovementTest, IncomeOpensWithPowerAndBounceTogetherOnceTheFarmIsOpen) {
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, 3);
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Bounce, 2);
  MakeLevel(1000, true);
  EXPECT_FLOAT_EQ(income->LockProgress(), 0.5f) << "(3 + 2) of the farm's 10";
  EXPECT_TRUE(income->IsLocked());
  power->Step = 6;
  bounce->Step = 5;
  EXPECT_FLOAT_EQ(income->LockProgress(), 1.f) << "held at 1";
  EXPECT_TRUE(income->CanImprove());
  farm->unlocked = false;
  EXPECT_FALSE(income->CanImprove()) << "the farm itself must be open";
}

TEST_F(ImprovementTest, IncomeTellsTheFarmItsMultiplierAndTheSecondSlotOpensAtStepTwenty) {
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, 6);
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Bounce, 6);
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Income, 18);
  // Steps 18 and 19 cost about 0.9 and 2.7 billion coins (7 x 3^17 and 7 x 3^18), hence the large
  // wallet.
  MakeLevel(1'000'000'000'000ull, true);
  std::vector<std::pair<int, bool>> slots;
  farm->FarmSlotLockChanged.Subscribe([&slots](int slot, bool locked) { slots.emplace_back(slot, locked); });
  // The farm hears the multiplier once during the start, so a saved step counts without a new
  // purchase.
  ASSERT_EQ(farm->multipliers.size(), 1u);
  EXPECT_FLOAT_EQ(farm->multipliers.back(), ZK_IncomeImprovement::MultiplierForStep(18));
  ASSERT_TRUE(income->Improve(1));
  ASSERT_TRUE(income->Improve(1));
  EXPECT_EQ((std::vector<std::pair<int, bool>>{{2, true}, {2, false}}), slots)
      << "19 is still locked, 20 opens";
  // Repeats the multiplication in float, 19 times for step 20, and compares exactly. A power
  // function, or a product in double, could differ in the last bits.
  float expected = 1.f;
  for (int i = 1; i < 20; ++i)
    expected *= 1.25f;
  EXPECT_EQ(income->Multiplier(), expected) << "one single-precision multiplication per step past the first";
  EXPECT_EQ(farm->multipliers.back(), expected);
  EXPECT_EQ(ZK_IncomeImprovement::MultiplierForStep(1), 1.f);
}

// A purchase cut short by a kill, as the next start's wallet finds it.
struct CutShortCase {
  const char* name;
  // A purchase saves its step before it takes the coins. That is why no case has coins taken
  // without the step saved.
  bool stepSaved;
  bool coinsTaken;
  uint64_t goldAfter;
};

TEST_F(ImprovementTest, AWalletSettlesAPurchaseAKillCutShort) {
  // A purchase from step 3 to 4 with 5000 coins and a price of 225, so a completed one leaves
  // 4775. The saved step and balance tell how far it got: step 3 means nothing is owed, step 4
  // with 5000 means the price is still due, and step 4 with 4775 means it was paid.
  const improvement_purchase::Entry entry{PrefsKeys::ZK_Power, 3, 4, 5000, 225};
  for (const CutShortCase& c : {CutShortCase{"before the step", false, false, 5000},
                                CutShortCase{"between the step and the coins", true, false, 4775},
                                CutShortCase{"before the entry went", true, true, 4775}}) {
    SCOPED_TRACE(c.name);
    Restart();
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, c.stepSaved ? 4 : 3);
    eng::PreferenceStore::SetString(PrefsKeys::ZK_ImprovementPurchase, entry.ToText());
    // Written through the profile and not the wallet, because the first Instance() call settles
    // the entry and must find the step, entry and balance in place.
    ZK_GameMaster::PlayerProfile()->Set<uint64_t>(ProfileVariableType::Gold, c.coinsTaken ? 4775 : 5000,
                                                  true);
    EXPECT_EQ(ZK_CoinsCurrency::Instance()->Get(), c.goldAfter);
    EXPECT_EQ(GoldOnDisk(), c.goldAfter);
    EXPECT_FALSE(improvement_purchase::Pending());
    // Settled once: the start after finds nothing more to take.
    Restart();
    // Taking the price a second time would show as 4550.
    EXPECT_EQ(ZK_CoinsCurrency::Instance()->Get(), c.goldAfter);
  }
}

// The text breaks off before the value of "to", so it cannot be read as an entry. It must still be
// removed, or each later start would meet it again.
TEST_F(ImprovementTest, ADamagedJournalEntryIsDroppedWithoutTouchingTheCoins) {
  eng::PreferenceStore::SetString(PrefsKeys::ZK_ImprovementPurchase, "{\"step_key\": \"ZK_Power\", \"to\": ");
  ZK_GameMaster::PlayerProfile()->Set<uint64_t>(ProfileVariableType::Gold, 700, true);
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->Get(), 700u);
  EXPECT_FALSE(improvement_purchase::Pending());
}

// The correction happens when the step is read, so the price follows from step 1 as well: 10,
// bounce's start cost.
TEST_F(ImprovementTest, ASavedStepBelowOneReadsAsTheFirst) {
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Bounce, -4);
  MakeLevel(0);
  EXPECT_EQ(bounce->Step, 1);
  EXPECT_EQ(bounce->Cost(), 10u);
}

} // namespace
