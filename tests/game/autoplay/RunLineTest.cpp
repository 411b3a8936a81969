// The built-in player's lines are read by scripts: what a run bought and the kid it made must come
// out as JSON in the agreed fields, and the player's choice at the bow must be the one it states.

#include "game/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Kind = AutoPlayer::UpgradeKind;
using Via = AutoPlayer::UpgradeVia;

TEST(RunLineTest, ALineWithAKidAndUpgradesNamesThemAndKeepsTheOlderFields) {
  AutoPlayer::RunResult r;
  r.run = 7;
  r.distance = 2345;
  r.coinsFound = 50;
  r.coinsPaid = 150;
  r.wallet = 480;
  r.upgrades = {{Kind::Power, 2, Via::Coins, 100}, {Kind::Bounce, 3, Via::Ad, 202}};
  // The sum of the two costs above, 100 + 202.
  r.coinsSpent = 302;
  r.coinsFromOffers = 354;
  // The quotes in the id have to be escaped in the printed line, or it would not parse as JSON.
  r.kid = AutoPlayer::Kid{"Pig \"Chick\"", ZK_RarityType::Rare, true};
  r.kidsOwned = 3;

  // Parsing keeps the checks free of field order and spacing, and throws if the line is not valid
  // JSON.
  const auto line = nlohmann::json::parse(AutoPlayer::RunLine(r));
  EXPECT_EQ(line["kid_made"], true);
  EXPECT_EQ(line["kid"]["id"], "Pig \"Chick\"");
  EXPECT_EQ(line["kid"]["rarity"], "Rare");
  EXPECT_EQ(line["kid"]["new"], true);
  EXPECT_EQ(line["kids_owned"], 3);
  // The size is asserted first because indexing a const JSON array past its end is undefined.
  ASSERT_EQ(line["upgrades"].size(), 2u);
  EXPECT_EQ(line["upgrades"][0],
            nlohmann::json::parse(R"({"kind": "Power", "step": 2, "via": "coins", "cost": 100})"));
  EXPECT_EQ(line["upgrades"][1],
            nlohmann::json::parse(R"({"kind": "Bounce", "step": 3, "via": "ad", "cost": 202})"));
  EXPECT_EQ(line["coins_spent"], 302);
  EXPECT_EQ(line["coins_from_offers"], 354);
  // The fields lines carried before kids and upgrades came.
  for (const char* field : {"run", "tension", "distance", "bounces", "best_combo", "coins_found",
                            "coins_paid", "ads_asked", "ads_shown", "dives", "real_seconds", "game_seconds",
                            "wallet", "skipers", "payout", "bounces_by_kind"})
    EXPECT_TRUE(line.contains(field)) << field;
  EXPECT_EQ(line["distance"], 2345);
  EXPECT_EQ(line["wallet"], 480);
}

TEST(RunLineTest, ALineWithoutAKidOrUpgradesSaysNullAndAnEmptyList) {
  AutoPlayer::RunResult r;
  r.run = 1;
  // Only the run number is set, so this shows what a script reads for a run where nothing
  // happened.
  const auto line = nlohmann::json::parse(AutoPlayer::RunLine(r));
  EXPECT_EQ(line["kid_made"], false);
  // The kid field stays in the line as null, so a script can look it up in every line without
  // asking whether it is there.
  EXPECT_TRUE(line["kid"].is_null());
  ASSERT_TRUE(line["upgrades"].is_array());
  EXPECT_TRUE(line["upgrades"].empty());
  EXPECT_EQ(line["coins_spent"], 0);
  // Unlike the kid, this field is left out altogether when it does not apply, so a script has to
  // test for its presence.
  EXPECT_FALSE(line.contains("timed_out"));
}

TEST(RunLineTest, TheSummarySumsKidsAndUpgradesAndKeepsTheLastKidsOwned) {
  std::vector<AutoPlayer::RunResult> runs(3);
  runs[0].upgrades = {{Kind::Power, 2, Via::Coins, 100}};
  runs[0].coinsSpent = 100;
  runs[1].kid = AutoPlayer::Kid{"PigChicken", ZK_RarityType::Usual, true};
  // Runs 2 and 3 both report one kid owned. Adding them up would give 2; the summary must give the
  // last run's 1, while kids made counts only the run that made one.
  runs[1].kidsOwned = 1;
  runs[2].upgrades = {{Kind::Power, 3, Via::Coins, 130}, {Kind::Income, 2, Via::Skiper, 200}};
  // The costs of this run's two upgrades, 130 + 200; with the 100 of the first run the summary
  // shows 430.
  runs[2].coinsSpent = 330;
  runs[2].coinsFromOffers = 400;
  runs[2].kidsOwned = 1;
  const auto summary = nlohmann::json::parse(AutoPlayer::SummaryLine(runs));
  EXPECT_EQ(summary["kids_made"], 1);
  EXPECT_EQ(summary["kids_owned"], 1);
  EXPECT_EQ(summary["upgrades_bought"], 3);
  EXPECT_EQ(summary["coins_spent"], 430);
  EXPECT_EQ(summary["coins_from_offers"], 400);
  EXPECT_EQ(summary["runs"], 3);
}

TEST(RunLineTest, AtTheBowThePlayerTapsTheCheapestUsableButton) {
  // One situation at the bow with both answers expected from it. Answers are indices into the
  // button list, not upgrade kinds, and the last value of each button says whether it can be used.
  struct Case {
    const char* name;
    std::vector<AutoPlayer::UpgradeButton> buttons;
    uint64_t wallet;
    int affordable; // the button bought from, -1: none
    int offer;      // the one whose offer it would take, -1: none
  };
  // In the first case a wallet of 140 covers Power at 130 and Income at 120, so Income (index 2)
  // is bought, while Bounce at 150 is the only one left for an offer (index 1). In the third the
  // wallet equals the price, which counts as covered, so no offer is left. In the fourth the
  // locked 300 is skipped and the offer goes to the usable 400.
  const std::vector<Case> cases = {
      {"cheapest of those the wallet covers",
       {{Kind::Power, 130, true}, {Kind::Bounce, 150, true}, {Kind::Income, 120, true}},
       140,
       2,
       1},
      {"a locked button is passed over however cheap",
       {{Kind::Power, 300, true}, {Kind::Bounce, 150, false}, {Kind::Income, 200, true}},
       1000,
       2,
       -1},
      {"equal prices go in button order",
       {{Kind::Power, 150, true}, {Kind::Bounce, 150, true}, {Kind::Income, 150, true}},
       150,
       0,
       -1},
      {"nothing affordable: the cheapest usable offer",
       {{Kind::Power, 500, true}, {Kind::Bounce, 300, false}, {Kind::Income, 400, true}},
       100,
       -1,
       2},
      {"no usable button at all", {{Kind::Power, 100, false}, {Kind::Bounce, 150, false}}, 1000, -1, -1},
      {"no buttons in the scene", {}, 1000, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument picks the side of the wallet: true looks among usable buttons it covers,
    // false among usable buttons that cost more than it holds. Either way the lowest price wins,
    // and -1 means that side is empty.
    EXPECT_EQ(AutoPlayer::CheapestButton(c.buttons, c.wallet, true), c.affordable);
    EXPECT_EQ(AutoPlayer::CheapestButton(c.buttons, c.wallet, false), c.offer);
  }
}

} // namespace
