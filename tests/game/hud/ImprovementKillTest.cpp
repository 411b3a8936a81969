// Buying upgrades under a kill: a forked copy of the game buys power and bounce steps one after the
// other and is killed at a random moment. Whatever the moment, the next start must hold exactly the
// coins the saved steps leave: no step without its price, no price without its step.

#include "../../ChildProcess.h"
#include "../flight/RunSceneFixture.h"

#include "engine/io/PreferenceStore.h"
#include "game/core/DataBase.h"
#include "game/core/GameSettingsData.h"
#include "game/economy/BounceImprovement.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/ImprovementPurchase.h"
#include "game/economy/PowerImprovement.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

namespace {

constexpr uint64_t Before = 1'000'000;
constexpr int Purchases = 24;
constexpr auto Timeout = std::chrono::seconds(20);

class ImprovementKillTest : public RunSceneTest {
protected:
  // The child: the game scene, then a run of purchases, power first until bounce opens.
  static void Buy(int fd) {
    if (!eng::Engine::LoadSceneNow(StartupFlow::GameScene))
      ::_exit(2);
    Steps(3);
    ZK_PowerImprovement* power = ZK_PowerImprovement::Instance();
    ZK_BounceImprovement* bounce = ZK_BounceImprovement::Instance();
    if (!power || !bounce)
      ::_exit(3);
    Say(fd, "ready\n");
    for (int i = 0; i < Purchases; ++i) {
      ZK_Improvement* next =
          bounce->CanImprove() && i % 2 == 0 ? static_cast<ZK_Improvement*>(bounce) : power;
      if (!next->Improve(1))
        ::_exit(4);
    }
    Say(fd, "done\n");
    ::_exit(0);
  }

  static void Say(int fd, const char* line) {
    const size_t size = std::char_traits<char>::length(line);
    if (::write(fd, line, size) != static_cast<ssize_t>(size))
      ::_exit(5);
  }

  // What the coins must be for the steps saved: the start less every step's price.
  static uint64_t Expected(const ZK_GameSettingsData& tuning, int powerStep, int bounceStep) {
    uint64_t spent = 0;
    for (int step = 1; step < powerStep; ++step)
      spent += tuning.UpgradeCostPower(step);
    for (int step = 1; step < bounceStep; ++step)
      spent += tuning.UpgradeCostBounce(step);
    return Before - spent;
  }

  // A new start on the data folder the child left: this process's game is thrown away first.
  static void Restart() {
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::PreferenceStore::Reload();
    ZK_GameMaster::Instance();
  }
};

TEST_F(ImprovementKillTest, AKillWhileBuyingNeverGivesAStepWithoutItsPriceNorTakesAPriceWithoutItsStep) {
  std::mt19937 random(20261225);
  // Each purchase is a few atomic writes; the whole run of them takes some tens of milliseconds.
  std::uniform_int_distribution<int> moment(0, 40000);
  int cutShort = 0, whole = 0;
  for (int kill = 0; kill < 30; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    Restart();
    eng::PreferenceStore::DeleteKey(PrefsKeys::ZK_Power);
    eng::PreferenceStore::DeleteKey(PrefsKeys::ZK_Bounce);
    ZK_GameMaster::PlayerProfile()->Set<uint64_t>(ProfileVariableType::Gold, Before, true);
    const std::string said =
        childprocess::RunAndKill(Buy, "ready", std::chrono::microseconds(moment(random)), Timeout);
    ASSERT_NE(said.find("ready"), std::string::npos) << "the child never reached its purchases: " << said;

    Restart();
    (improvement_purchase::Pending() ? cutShort : whole) += 1;
    const int powerStep = ZK_PowerImprovement::SavedStep();
    const int bounceStep = ZK_BounceImprovement::SavedStep();
    const auto tuning = ZK_GameMaster::Instance()->Data()->LoadData<ZK_GameSettingsData>();
    const uint64_t coins = ZK_CoinsCurrency::Instance()->Get();
    EXPECT_EQ(coins, Expected(*tuning, powerStep, bounceStep))
        << "power " << powerStep << ", bounce " << bounceStep;
    EXPECT_EQ(Profile().LoadDefault<uint64_t>(ProfileVariableType::Gold, 0), coins) << "settled on disk too";
    EXPECT_FALSE(improvement_purchase::Pending());
  }
  RecordProperty("cut_short", cutShort);
  RecordProperty("whole", whole);
  EXPECT_GT(cutShort, 0) << "no kill fell inside a purchase; the test proves nothing";
}

} // namespace
