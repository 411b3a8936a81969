// A run's payout under a kill: a forked copy of the game collects a payout (tapping twice, and the
// other button too) and is killed at a random moment around the tap. After each kill the save must
// read whole and hold the coins before the payout or after it, never both, and once the tap was
// taken, after it.

#include "../../ChildProcess.h"
#include "../flight/RunSceneFixture.h"

#include "engine/io/AtomicFile.h"
#include "game/combo/ComboCounter.h"
#include "game/economy/CoinsCurrency.h"
#include "game/hud/CompletedGameView.h"
#include "game/persistence/Profile.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr uint64_t Before = 5000;
constexpr uint64_t Found = 300;
constexpr int Bounces = 3;       // combo 3 at 1.2: x2.4
constexpr uint64_t Payout = 720; // 300 x 2.4
constexpr auto Timeout = std::chrono::seconds(20);

void Say(int fd, const char* line) {
  for (size_t done = 0, size = std::char_traits<char>::length(line); done < size;) {
    const ssize_t n = ::write(fd, line + done, size - done);
    if (n <= 0)
      return;
    done += static_cast<size_t>(n);
  }
}

class PayoutKillTest : public RunSceneTest {
protected:
  // The child: a run that ends on the completion view, collected with a double tap, then played
  // on through the next try.
  void Collect(int fd) {
    if (!eng::Engine::LoadSceneNow(StartupFlow::GameScene))
      ::_exit(2);
    Steps(3);
    ZK_CoinsCurrency::Instance()->SetFoundCoins(Found);
    for (int i = 0; i < Bounces; ++i)
      ZK_ComboCounter::Instance()->RecordBounce(ZK_ComboCounter::BounceSender::Balloon, true);
    ZK_CompletedGameView* view = ZK_CompletedGameView::Instance();
    view->Show(false, 0.f, true);
    if (!eng::Engine::StepUntil([view] { return view->ButtonsReady(); }, 20 * 60) || view->Coins() != Payout)
      ::_exit(3);
    Say(fd, "ready\n");
    view->Skip();
    view->Skip();
    view->GetDoubleCoins();
    Say(fd, "collected\n");
    RunFor(3.0);
    Say(fd, "done\n");
    ::_exit(0);
  }

  // Forks the child, kills it `delay` after it said it is ready (or after its start); returns what
  // it said.
  std::string RunAndKill(std::chrono::microseconds delay, bool afterReady) {
    return childprocess::RunAndKill([this](int fd) { Collect(fd); }, afterReady ? "ready" : "", delay,
                                    Timeout);
  }

  // The saved coins, read strictly: a torn or damaged file throws.
  uint64_t GoldFile() const {
    const std::optional<std::string> text = eng::ReadFile((dataFolder / "Saves" / "Gold").string());
    if (!text)
      throw std::runtime_error("no Gold file");
    return nlohmann::json::parse(*text).get<uint64_t>();
  }
};

TEST_F(PayoutKillTest, AKillAroundTheCollectLeavesTheCoinsBeforeOrAfterThePayoutNeverBoth) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> aroundTheTap(0, 3000); // microseconds after "ready"
  std::uniform_int_distribution<int> anyMoment(0, 12000);   // microseconds after the start
  int before = 0, after = 0, killedAfterTheTap = 0;
  for (int kill = 0; kill < 45; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    ZK_GameMaster::PlayerProfile()->Set<uint64_t>(ProfileVariableType::Gold, Before, true);
    // A third of the kills land anywhere in the show, a third around the tap, and a third once the
    // child has played on into the next try.
    const int kind = kill % 3;
    const auto delay = std::chrono::microseconds(kind == 0   ? anyMoment(random)
                                                 : kind == 1 ? aroundTheTap(random)
                                                             : 400000);
    const std::string said = RunAndKill(delay, kind != 0);
    if (kind != 0) {
      ASSERT_NE(said.find("ready"), std::string::npos) << "the child never reached the buttons: " << said;
    }
    uint64_t gold = 0;
    ASSERT_NO_THROW(gold = GoldFile());
    EXPECT_TRUE(gold == Before || gold == Before + Payout) << gold;
    // What the next start reads: the profile and the wallet agree with the file.
    EXPECT_EQ(Profile().LoadDefault<uint64_t>(ProfileVariableType::Gold, 0), gold);
    if (said.find("collected") != std::string::npos) {
      ++killedAfterTheTap;
      EXPECT_EQ(gold, Before + Payout) << "a tap taken is a payout saved";
    }
    (gold == Before ? before : after) += 1;
  }
  RecordProperty("before", before);
  RecordProperty("after", after);
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
  EXPECT_GE(killedAfterTheTap, 15);
}

} // namespace
