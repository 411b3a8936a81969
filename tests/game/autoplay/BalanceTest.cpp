// The balance report read from made-up sessions: when each thing first came, and the blocks of ten
// runs a designer compares.

#include "game/autoplay/Balance.h"

#include "game/combo/ComboCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using Kind = AutoPlayer::UpgradeKind;
using Via = AutoPlayer::UpgradeVia;
using RunResult = AutoPlayer::RunResult;
using Sender = ZK_ComboCounter::BounceSender;

// Results numbered from 1 and otherwise left at their defaults. The index is one behind the run
// number: what a test puts into runs[2] is expected as run 3.
std::vector<RunResult> Runs(int count) {
  std::vector<RunResult> runs(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    runs[static_cast<size_t>(i)].run = i + 1;
  return runs;
}

// The milestones by name, for lookups.
std::map<std::string, int> ByName(const std::vector<Balance::Milestone>& milestones) {
  std::map<std::string, int> out;
  // A name that came twice would keep only its last run and leave the map shorter than the list.
  for (const Balance::Milestone& m : milestones)
    out[m.what] = m.run;
  return out;
}

// Adds to the count, so repeated calls for one kind pile up. The kind is a plain index because
// geysers are counted under GeyserKind and not under a Sender value.
void Meet(RunResult& run, size_t kind, int times = 1) { run.bouncesByKind[kind] += times; }

TEST(BalanceTest, MilestonesAreTheFirstRunOfEachThingAndNeverWhenItDidNotCome) {
  std::vector<RunResult> runs = Runs(30);
  runs[2].upgrades = {{Kind::Power, 2, Via::Coins, 100}};
  // Run 7 buys two kinds at once. Its Bounce step is taken through an ad and still counts as the
  // first one, and the coin purchase in run 10 must not move that milestone.
  runs[6].upgrades = {{Kind::Power, 3, Via::Coins, 130}, {Kind::Bounce, 2, Via::Ad, 150}};
  runs[9].upgrades = {{Kind::Bounce, 3, Via::Coins, 202}};
  // Run 12 sets both "first kid" and "first Cool kid". The Usual kid of run 21 starts only its own
  // milestone, and the second Cool kid in run 26 changes nothing.
  runs[11].kid = AutoPlayer::Kid{"PigChicken", ZK_RarityType::Cool, true};
  runs[20].kid = AutoPlayer::Kid{"PigDog", ZK_RarityType::Usual, true};
  runs[25].kid = AutoPlayer::Kid{"CatDog", ZK_RarityType::Cool, true};
  Meet(runs[0], static_cast<size_t>(Sender::Slime), 4);
  Meet(runs[4], static_cast<size_t>(Sender::Balloon));
  // More bounces than in run 5, but later: the milestone goes by the first run with a count above
  // zero, not by the largest count.
  Meet(runs[8], static_cast<size_t>(Sender::Balloon), 3);
  Meet(runs[17], AutoPlayer::GeyserKind);

  const std::map<std::string, int> first = ByName(Balance::Milestones(runs));
  // A run of 0 means the thing never came; run numbers start at 1, so the two cannot be confused.
  const std::vector<std::pair<std::string, int>> expected = {
      {"first upgrade", 3},        {"first Power upgrade", 3}, {"first Bounce upgrade", 7},
      {"first Income upgrade", 0}, {"first kid", 12},          {"first Usual kid", 21},
      {"first Cool kid", 12},      {"first Super kid", 0},     {"first Rare kid", 0},
      {"first Epic kid", 0},       {"first Slime bounce", 1},  {"first Balloon bounce", 5},
      {"first Geyser bounce", 18}, {"first Train bounce", 0},  {"first Satellite bounce", 0},
  };
  for (const auto& [what, run] : expected) {
    SCOPED_TRACE(what);
    // Ends the test with the name in the trace, where at() would throw on a missing milestone.
    ASSERT_TRUE(first.count(what));
    EXPECT_EQ(first.at(what), run);
  }
  // Every kind the lines count has its own milestone.
  EXPECT_EQ(first.size(), 1u + AutoPlayer::UpgradeKinds + 1u + rarity::ViewCount + AutoPlayer::BounceKinds);
}

TEST(BalanceTest, BlocksSumTenRunsAndKeepTheLeftOverRunsInALastShortOne) {
  std::vector<RunResult> runs = Runs(23);
  for (RunResult& r : runs) {
    // Grows evenly, so a block's mean is the value at its middle: runs 1 to 10 average run 5.5,
    // giving 1000 + 550 = 1550, and runs 21 to 23 average run 22, giving 3200.
    r.distance = 1000 + 100 * r.run;
    r.coinsFound = 10;
    r.coinsPaid = 20;
    // Wallet and kids are states, not amounts earned, so a block shows those of its last run: 10 *
    // 7 = 70 for the first block and 23 * 7 = 161 for the short one. Kids use whole division, so
    // run 23 still owns 4.
    r.wallet = static_cast<uint64_t>(r.run) * 7;
    r.kidsOwned = r.run / 5;
  }
  // Two upgrades in one run count as two, however they were obtained.
  runs[3].upgrades = {{Kind::Power, 2, Via::Coins, 100}, {Kind::Power, 3, Via::Skiper, 130}};
  runs[15].upgrades = {{Kind::Bounce, 2, Via::Coins, 150}};
  runs[22].coinsFound = UINT64_MAX; // sums stop at the largest amount instead of wrapping

  const std::vector<Balance::Block> blocks = Balance::Blocks(runs);
  ASSERT_EQ(blocks.size(), 3u);
  struct Expected {
    int first, last;
    double distance;
    uint64_t found, paid, wallet;
    int upgrades, kids;
  };
  // In the last block runs 21 and 22 find 20 coins before the huge amount is added; a wrapping sum
  // would come out as 19.
  const Expected expected[] = {
      {1, 10, 1550.0, 100, 200, 70, 2, 2},
      {11, 20, 2550.0, 100, 200, 140, 1, 4},
      {21, 23, 3200.0, UINT64_MAX, 60, 161, 0, 4},
  };
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    const Balance::Block& b = blocks[i];
    const Expected& e = expected[i];
    EXPECT_EQ(b.firstRun, e.first);
    EXPECT_EQ(b.lastRun, e.last);
    EXPECT_DOUBLE_EQ(b.distanceMean, e.distance);
    EXPECT_EQ(b.coinsFound, e.found);
    EXPECT_EQ(b.coinsPaid, e.paid);
    EXPECT_EQ(b.wallet, e.wallet);
    EXPECT_EQ(b.upgradesBought, e.upgrades);
    EXPECT_EQ(b.kidsOwned, e.kids);
  }
  EXPECT_TRUE(Balance::Blocks({}).empty());
}

TEST(BalanceTest, TheReportNamesEachMilestoneOnceAndPrintsARowPerBlock) {
  std::vector<RunResult> runs = Runs(12);
  runs[4].upgrades = {{Kind::Power, 2, Via::Coins, 100}};
  // The only distance in the session: the first block's mean is 2000 / 10 = 200.0, and the second
  // block prints 0.0.
  runs[4].distance = 2000;
  const std::string report = Balance::Report(runs);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // report's first line.
  EXPECT_EQ(report.rfind("Balance over 12 runs\n", 0), 0u) << report;
  // Names are padded to 24 characters so that the runs line up; the spaces are part of what is
  // checked here and below.
  EXPECT_NE(report.find("first Power upgrade     run 5\n"), std::string::npos) << report;
  EXPECT_NE(report.find("first kid               never\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\n  1-10           200.0"), std::string::npos) << report;
  EXPECT_NE(report.find("\n  11-12            0.0"), std::string::npos) << report;
  EXPECT_EQ(report, Balance::Report(runs));

  // Without any runs the milestones are still listed, each as never reached.
  const std::string empty = Balance::Report({});
  EXPECT_NE(empty.find("first upgrade           never"), std::string::npos) << empty;
}

TEST(BalanceTest, ThePlotTableCountsUpgradesFromTheFirstRun) {
  std::vector<RunResult> runs = Runs(3);
  runs[0].upgrades = {{Kind::Power, 2, Via::Coins, 100}};
  runs[2].upgrades = {{Kind::Power, 3, Via::Coins, 130}, {Kind::Bounce, 2, Via::Coins, 150}};
  runs[1].distance = 2500;
  runs[1].wallet = 42;
  runs[2].kidsOwned = 1;
  // The upgrades column is a running total: run 1 buys one, run 2 none, run 3 two, which gives 1,
  // 1, 3. The other columns hold each run's own values.
  EXPECT_EQ(Balance::Csv(runs), "run,distance,wallet,kids,upgrades\n"
                                "1,0,0,0,1\n"
                                "2,2500,42,0,1\n"
                                "3,0,0,1,3\n");
}

} // namespace
