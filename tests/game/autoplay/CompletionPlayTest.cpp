// The built-in player at the end of its runs: it collects every payout through the completion
// view, the tripled one or the plain one, through ads it watches or closes early, and its lines
// say what each run found and paid and what the wallet held after.

#include "PlayerSessionTest.h"

#include "engine/core/Random.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameSettings.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/Payout.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/hud/CompletedGameView.h"
#include "game/objects/monsters/MonsterSpawner.h"
#include "game/startup/StartupFlow.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

class CompletionPlayTest : public PlayerSessionTest {};

TEST_F(CompletionPlayTest, EveryRunIsPaidOnceAndTheWalletGrowsByWhatWasPaid) {
  constexpr int Runs = 10;
  constexpr uint64_t Found = 100;
  eng::Random::Seed(3);
  AutoPlayer player(Runs, out);
  eng::Engine::LoadSceneNow(StartupFlow::SplashScene);
  bool going = true;
  for (int frame = 0; going && frame < 60 * 60 * 20; ++frame) {
    eng::Engine::Step(1.0 / 60.0);
    // Each flight finds some coins at least (the monsters, whose first shot pays, are taken out;
    // the bouncers of the world may add more).
    if (auto* monsters = eng::Engine::FindObjectOfType<ZK_MonsterSpawner>())
      eng::Engine::DestroyImmediate(&monsters->Owner());
    const ZK_Bow* bow = ZK_Bow::Instance();
    const ZK_CompletedGameView* view = ZK_CompletedGameView::Instance();
    if (bow && bow->CurrentArrowReleased && view && !view->Shown() &&
        ZK_CoinsCurrency::Instance()->FoundCoins() == 0)
      ZK_CoinsCurrency::Instance()->SetFoundCoins(Found);
    going = player.Frame();
  }
  ASSERT_FALSE(player.Failed());
  ASSERT_EQ(player.Results().size(), static_cast<size_t>(Runs));

  std::istringstream lines(Printed());
  std::string line;
  uint64_t wallet = 0, paidSum = 0, foundSum = 0;
  const ZK_GameSettingsData& tuning = ZK_GameSettings::Current();
  int triples = 0, plains = 0, shortOfTheAd = 0;
  int bounceStep = 1;
  bool first = true;
  while (std::getline(lines, line)) {
    const auto json = nlohmann::json::parse(line);
    if (json.contains("summary")) {
      EXPECT_EQ(json["coins_paid"].get<uint64_t>(), paidSum);
      EXPECT_EQ(json["coins_found"].get<uint64_t>(), foundSum);
      EXPECT_EQ(json["wallet"].get<uint64_t>(), wallet);
      EXPECT_TRUE(json["bounces_by_kind"].contains("Mashroom"));
      EXPECT_TRUE(json["bounces_by_kind"].contains("Geyser"));
      EXPECT_TRUE(json.contains("ads_asked"));
      continue;
    }
    SCOPED_TRACE(line);
    const uint64_t found = json["coins_found"].get<uint64_t>();
    EXPECT_GE(found, Found);
    foundSum += found;
    // What the view pays for those coins at the run's combo and the bounce step bought so far.
    for (const auto& upgrade : json["upgrades"])
      if (upgrade["kind"] == "Bounce")
        bounceStep = upgrade["step"].get<int>();
    const uint64_t payout =
        payout::Coins(found, tuning.MultiplierForComboCoins, json["best_combo"].get<int>(),
                      tuning.MultiplierForBounceCoins, bounceStep);
    const uint64_t paid = json["coins_paid"].get<uint64_t>();
    const bool triple = json["payout"] == "triple";
    if (triple) {
      ++triples;
      EXPECT_TRUE(paid == 3 * payout || paid == payout)
          << "three times, or plainly when the ad was cut short";
      shortOfTheAd += paid == payout ? 1 : 0;
    } else {
      ++plains;
      EXPECT_EQ(paid, payout);
    }
    const uint64_t now = json["wallet"].get<uint64_t>();
    if (!first) {
      // Upgrades bought at the bow before the run took their coins, offers taken there paid some.
      const uint64_t before =
          wallet + json["coins_from_offers"].get<uint64_t>() - json["coins_spent"].get<uint64_t>();
      EXPECT_EQ(now, before + paid) << "the wallet grows by the payout, once";
    }
    first = false;
    wallet = now;
    paidSum += paid;
    EXPECT_GE(json["ads_shown"].get<int>(), triple && json["skipers"] == 0 ? 1 : 0);
  }
  EXPECT_GT(triples, 0);
  EXPECT_GT(plains, 0);
  RecordProperty("shortOfTheAd", shortOfTheAd);
}

} // namespace
