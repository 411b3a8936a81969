// The offline income: the tables of what an absence pays, the paths through the piggy bank and
// the pop-up, one payment per absence, and clocks that were moved.

#include "FarmTestSupport.h"
#include "game/farm/CoinMakerPiggyBank.h"
#include "game/farm/WallClockSeconds.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"

#include "engine/core/Loader.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>

namespace {

using Rarity = ZK_RarityType;

struct LongCase {
  const char* name;
  double elapsed;
  float step;
  std::vector<float> divisors;
  uint64_t coins;
};

TEST(OfflineTable, ALongAbsenceEarnsLessWithEveryStepUpToTheCap) {
  // At a rate of 1 coin per second (F 10, g 10).
  const LongCase cases[] = {
      {"five minutes: a started step counts in full", 300.0, 600.f, {1.f, 2.f, 4.f}, 600},
      {"one step exactly", 600.0, 600.f, {1.f, 2.f, 4.f}, 600},
      {"into the second step", 700.0, 600.f, {1.f, 2.f, 4.f}, 900},
      {"an hour", 3600.0, 600.f, {1.f, 2.f, 4.f}, 1050},
      {"ten years: the cap", 3.2e8, 600.f, {1.f, 2.f, 4.f}, 1050},
      {"hour steps, a night", 8 * 3600.0, 3600.f, {1.f, 1.f, 2.f, 2.f, 4.f, 4.f, 8.f, 8.f}, 13500},
      {"each step truncated on its own", 1800.0, 600.f, {3.f, 3.f, 3.f}, 600},
      {"no divisors earn nothing", 3600.0, 600.f, {}, 0},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZK_OfflineCoinMakerFarm::LongAbsenceCoins(c.elapsed, c.step, c.divisors, 10, 10.f), c.coins);
  }
  // 100 / 3 per step: 33 three times, not 100.
  EXPECT_EQ(ZK_OfflineCoinMakerFarm::LongAbsenceCoins(
                1800.0, 100.f,
                {3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f, 3.f}, 1,
                1.f),
            33u * 18u);
  EXPECT_EQ(ZK_OfflineCoinMakerFarm::LongAbsenceCoins(1e9, 3600.f, {1.f},
                                                      std::numeric_limits<uint64_t>::max(), 1.f),
            std::numeric_limits<uint64_t>::max())
      << "saturates";
}

TEST(OfflineTable, AShortAbsencePaysElapsedOverGapTimesIncome) {
  struct Case {
    double elapsed;
    uint64_t income;
    float gap;
    uint64_t coins;
  };
  const Case cases[] = {
      {299.0, 20, 10.f, 598},
      {0.0, 20, 10.f, 0},
      {-500.0, 20, 10.f, 0},
      {12.5, 1, 5.f, 2},
      {std::nan(""), 5, 1.f, 0},
      {299.0, std::numeric_limits<uint64_t>::max(), 1.f, std::numeric_limits<uint64_t>::max()}};
  for (const Case& c : cases)
    EXPECT_EQ(ZK_OfflineCoinMakerFarm::ShortAbsenceCoins(c.elapsed, c.income, c.gap), c.coins) << c.elapsed;
}

TEST(WallClock, CountsUtcSecondsFromTheYearOneWhateverTheTimeZone) {
  eng::WallClock::SetSource([] { return eng::WallClock::TimePoint{}; });
  EXPECT_EQ(WallClockSeconds(), 62135596800.0) << "1970-01-01 is 719162 days after 0001-01-01";
  eng::WallClock::SetSource(nullptr);

  const char* before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  std::vector<double> readings;
  for (const char* zone : {"UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    readings.push_back(WallClockSeconds());
  }
  if (before)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
  EXPECT_NEAR(readings[1], readings[0], 1.0);
  EXPECT_NEAR(readings[2], readings[0], 1.0);
}

class OfflineTest : public FarmTest {
protected:
  // Two Usual kids of 10 coins every 5 s earn 20 / 10 = 2 coins a second offline.
  void Tune(ZK_GameSettingsData& tuning) override {
    tuning.CoinUsualRarity = 10;
    tuning.GapUsualRarity = 5.f;
  }

  // The game scene as the player left it: two Usual kids in the farm.
  void SeatTwoKids() {
    Save().Set(ProfileVariableType::ZK_FarmKid1Id, std::string("SheepPig"), true);
    Save().Set(ProfileVariableType::ZK_FarmKid2Id, std::string("SheepChicken"), true);
  }

  // The scene's farm, started and past Accrue's wait (the wall clock held, so the absence is
  // exactly what the test says); accrued amounts recorded.
  void LoadScene() {
    MakeFarm();
    offline->IncomeAccrued.Subscribe([this](uint64_t amount) { accrued.push_back(amount); });
    Run(0.6, true);
  }

  void LeaveFor(double seconds) {
    offline->OnApplicationPause(true);
    now += seconds;
  }

  static uint64_t Piggy() { return ZK_CoinMakerPiggyBank::StaticCoins(); }
  static uint64_t SavedPiggy() { return Save().LoadDefault<uint64_t>(ProfileVariableType::ZK_PiggyBank, 0); }

  std::vector<uint64_t> accrued;
};

TEST_F(OfflineTest, TheRateSumsIncomesOverGapsWithTheMultiplierInWholeSteps) {
  const ZK_Couple& usual = CoupleOf(Rarity::Usual);
  const std::array<const ZK_Couple*, 3> two = {&usual, nullptr, &usual};
  EXPECT_EQ(ZK_OfflineCoinMakerFarm::OfflineIncome(two, 1.f), 20u);
  EXPECT_EQ(ZK_OfflineCoinMakerFarm::OfflineGap(two), 10.f);
  EXPECT_EQ(ZK_OfflineCoinMakerFarm::OfflineIncome(two, 1.86f), 20u) << "1.86 counts as 1";
  EXPECT_EQ(ZK_OfflineCoinMakerFarm::OfflineIncome(two, 2.5f), 40u);
  EXPECT_EQ(ZK_OfflineCoinMakerFarm::OfflineIncome(two, 1e30f), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(ZK_OfflineCoinMakerFarm::OfflineIncome({nullptr, nullptr, nullptr}, 1.f), 0u);
  EXPECT_EQ(ZK_OfflineCoinMakerFarm::OfflineGap({nullptr, nullptr, nullptr}), 1.f) << "never below 1";
}

TEST_F(OfflineTest, WithoutAStoredPauseTheBankReceivesNothing) {
  SeatTwoKids();
  LoadScene();
  EXPECT_EQ(PaidBy(0), std::vector<uint64_t>{0});
  EXPECT_EQ(Piggy(), 0u);
  EXPECT_TRUE(accrued.empty());
}

TEST_F(OfflineTest, UnderFiveMinutesGoesToTheBankAndFiveMinutesToThePopUp) {
  struct Case {
    double away;
    uint64_t piggy; // paid straight into the bank
    uint64_t popUp; // 0: no pop-up
  };
  // 2 coins a second; steps of 600 s with divisors 1, 2, 4.
  const Case cases[] = {{299.0, 598, 0}, {300.0, 0, 1200}, {1800.0, 0, 1200 + 600 + 300}, {120.0, 240, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    Restart();
    Save().Set(ProfileVariableType::ZK_PiggyBank, uint64_t{0}, true);
    Save().Set(ProfileVariableType::ZK_OfflineCoinMakerIncome, uint64_t{0}, true);
    Save().Set(ProfileVariableType::ZK_OfflineCoinMakerLastTime, now - c.away, true);
    SeatTwoKids();
    accrued.clear();
    payouts.clear();
    LoadScene();
    EXPECT_EQ(Piggy(), c.piggy);
    EXPECT_EQ(SavedPiggy(), c.piggy) << "saved as soon as it landed";
    EXPECT_EQ(accrued, c.popUp ? std::vector<uint64_t>{c.popUp} : std::vector<uint64_t>{});
    EXPECT_EQ(ZK_OfflineCoinMakerFarm::PendingIncome(), c.popUp) << "kept until a button takes it";
  }
}

TEST_F(OfflineTest, OneAbsenceIsPaidOnceAcrossResumeAndTheNextSceneLoad) {
  SeatTwoKids();
  LoadScene();
  LeaveFor(600.0);
  offline->OnApplicationPause(false);
  EXPECT_EQ(accrued, std::vector<uint64_t>{1200});

  // The pause armed Accrue again: the next game scene calculates, and finds no absence left.
  ReloadFarm();
  offline->IncomeAccrued.Subscribe([this](uint64_t amount) { accrued.push_back(amount); });
  Run(0.6, true);
  EXPECT_EQ(accrued, std::vector<uint64_t>{1200});
  EXPECT_EQ(PaidBy(0), std::vector<uint64_t>{0});

  // A second resume without a new pause pays nothing either.
  offline->OnApplicationPause(false);
  EXPECT_EQ(accrued.size(), 1u);
}

TEST_F(OfflineTest, MovedClocksNeitherTakeCoinsNorPayPastTheCap) {
  struct Case {
    const char* name;
    double away;
    uint64_t piggy;
    uint64_t popUp;
  };
  const Case cases[] = {{"set back a day", -86400.0, 0, 0},
                        {"set back a second", -1.0, 0, 0},
                        {"set forward ten years", 3.2e8, 0, 1200 + 600 + 300},
                        {"set forward past the year 9999", 1e300, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Save().Set(ProfileVariableType::ZK_OfflineCoinMakerIncome, uint64_t{0}, true);
    SeatTwoKids();
    accrued.clear();
    LoadScene();
    const double before = now;
    LeaveFor(0.0);
    if (c.away < 1e299)
      now += c.away;
    else
      Save().Set(ProfileVariableType::ZK_OfflineCoinMakerLastTime, c.away, true);
    offline->OnApplicationPause(false);
    EXPECT_EQ(Piggy(), c.piggy);
    EXPECT_EQ(accrued, c.popUp ? std::vector<uint64_t>{c.popUp} : std::vector<uint64_t>{});
    now = before;
  }
}

TEST_F(OfflineTest, NoKidsLeaveTheStoredTimeAndTheBankForALaterCalculation) {
  LoadScene();
  Save().Set(ProfileVariableType::ZK_PiggyBank, uint64_t{70}, true);
  LeaveFor(3600.0);
  offline->OnApplicationPause(false);
  EXPECT_TRUE(accrued.empty());
  EXPECT_TRUE(Save().IsExist(ProfileVariableType::ZK_OfflineCoinMakerLastTime));
}

TEST_F(OfflineTest, KidsCountedOnResumeAreThoseOfTheLastSceneLoad) {
  LoadScene(); // no kids seated yet
  farm->Start1Farm(&CoupleOf(Rarity::Usual));
  LeaveFor(600.0);
  offline->OnApplicationPause(false);
  EXPECT_TRUE(accrued.empty()) << "the new kid is counted from the next load";
}

TEST_F(OfflineTest, AResumeWithAnArrowInFlightWaitsForTheNextLoad) {
  SeatTwoKids();
  LoadScene();
  auto* bow = eng::Engine::CreateObject("Bow")->AddComponent<ZK_Bow>();
  auto* arrow = eng::Engine::CreateObject("Arrow")->AddComponent<ZK_Arrow>();
  bow->CurrentArrowReleased = arrow;
  arrow->IsActive = true;
  LeaveFor(600.0);
  offline->OnApplicationPause(false);
  EXPECT_TRUE(accrued.empty()) << "not over a run";

  arrow->IsActive = false; // stuck in the ground
  LeaveFor(600.0);
  offline->OnApplicationPause(false);
  EXPECT_EQ(accrued, std::vector<uint64_t>{1200});
}

// The piggy bank's amount across restarts.
TEST_F(OfflineTest, ThePiggyBankSurvivesAKillAndComesBackWithinFiveMinutes) {
  SeatTwoKids();
  LoadScene();
  ZK_CoinMakerPiggyBank::AddCoins(1500);
  EXPECT_EQ(SavedPiggy(), 1500u) << "saved at once, not only at pause";

  // Killed: no pause, no quit. The next program run's bank takes the saved amount back.
  Restart();
  EXPECT_EQ(Piggy(), 1500u);

  // A quit and a restart two minutes later: the short absence tops the bank up on top.
  LoadScene();
  offline->OnApplicationQuit();
  Restart();
  now += 120.0;
  SeatTwoKids();
  LoadScene();
  EXPECT_EQ(Piggy(), 1500u + 240u);
  EXPECT_EQ(SavedPiggy(), 1500u + 240u);
  EXPECT_TRUE(accrued.empty());
}

TEST_F(OfflineTest, AfterFiveMinutesThePiggyBankMovesIntoThePopUpOnce) {
  SeatTwoKids();
  LoadScene();
  ZK_CoinMakerPiggyBank::AddCoins(1500);
  offline->OnApplicationQuit();
  Restart();
  now += 600.0;
  // A pause before the run took the saved amount back must not overwrite it with 0.
  ZK_CoinMakerPiggyBank::SaveAmount();
  EXPECT_EQ(SavedPiggy(), 1500u);
  SeatTwoKids();
  LoadScene();
  EXPECT_EQ(accrued, std::vector<uint64_t>{1500 + 1200});
  EXPECT_EQ(Piggy(), 0u);
  EXPECT_EQ(SavedPiggy(), 0u);

  // Resumed in the same run: the bank's coins are not in the next pop-up again.
  LeaveFor(600.0);
  offline->OnApplicationPause(false);
  ASSERT_EQ(accrued.size(), 2u);
  EXPECT_EQ(accrued[1], 1500u + 1200u + 1200u) << "the first amount, still unpaid, and the new one";
}

} // namespace

namespace {

TEST_F(OfflineTest, AuthoredStepsMustBeAboveZero) {
  const std::filesystem::path root = dataFolder / "resources";
  std::filesystem::create_directories(root);
  struct Case {
    const char* fields;
    const char* error; // empty: loads
  };
  const Case cases[] = {
      {R"("_reductionStep": 3600, "_reductionMultipliers": [1, 2])", ""},
      {R"("_reductionStep": 0, "_reductionMultipliers": [1])",
       "ZK_OfflineCoinMakerFarm._reductionStep: must be above 0"},
      {R"("_reductionStep": 60, "_reductionMultipliers": [1, 0])",
       "ZK_OfflineCoinMakerFarm._reductionMultipliers: entry 1 must be above 0"},
      {R"("_reductionStep": 60, "_reductionMultipliers": [-2])",
       "ZK_OfflineCoinMakerFarm._reductionMultipliers: entry 0 must be above 0"},
  };
  eng::Resources::SetRoot(root.string());
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // A file of its own per case: documents are read once.
    const std::string name = "Farm" + std::to_string(file++);
    std::ofstream(root / (name + ".json"))
        << R"({"name": "CoinMakerFarm", "components": [{"type": "ZK_OfflineCoinMakerFarm", )" << c.fields
        << "}]}";
    std::string error;
    eng::GameObject* built = eng::Loader::BuildTemplate(name, error);
    EXPECT_EQ(built != nullptr, std::string(c.error).empty());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (built)
      eng::Engine::DestroyImmediate(built);
  }
}

} // namespace
