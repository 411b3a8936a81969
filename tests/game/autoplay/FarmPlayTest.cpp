// The built-in player at the coin maker: it puts its kid into the open farm, the slot pays into the
// piggy bank, and when it is told to be away it leaves before the tenth run and takes what the time
// away paid.

#include "PlayerSessionTest.h"
#include "engine/core/Random.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameMaster.h"
#include "game/meta/couples/Couples.h"
#include "game/objects/monsters/MonsterSpawner.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"
#include "game/startup/StartupFlow.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

class FarmPlayTest : public PlayerSessionTest {
protected:
  // Plays the runs to their end; the printed lines, summary last.
  std::vector<nlohmann::json> Play(AutoPlayer& player) {
    eng::Engine::LoadSceneNow(StartupFlow::SplashScene);
    bool going = true;
    for (int frame = 0; going && frame < 60 * 60 * 30; ++frame) {
      eng::Engine::Step(1.0 / 60.0);
      // No monsters: every run ends at the completion view, and the kid stays the one owned.
      if (auto* monsters = eng::Engine::FindObjectOfType<ZK_MonsterSpawner>())
        eng::Engine::DestroyImmediate(&monsters->Owner());
      going = player.Frame();
    }
    std::vector<nlohmann::json> lines;
    std::istringstream in(Printed());
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(FarmPlayTest, PlacesItsKidAndTakesWhatTheNightAwayPaid) {
  // A player whose upgrades opened the farm and who owns one kid.
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, 12);
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Bounce, 10);
  Profile* profile = ZK_GameMaster::PlayerProfile();
  ASSERT_NE(profile, nullptr);
  const std::shared_ptr<ZK_Couples> couples = ZK_Couples::Current();
  ASSERT_TRUE(couples && !couples->CoupleList().empty());
  const std::string kid = couples->CoupleList().front().Id();
  profile->SaveKid(kid);

  constexpr int Runs = AutoPlayer::AwayEvery;
  eng::Random::Seed(5);
  AutoPlayer player(Runs, out);
  player.SetAway(8 * 3600.0);
  const std::vector<nlohmann::json> lines = Play(player);
  ASSERT_FALSE(player.Failed());
  ASSERT_EQ(lines.size(), static_cast<size_t>(Runs + 1));

  EXPECT_EQ(profile->LoadDefault<std::string>(ProfileVariableType::ZK_FarmKid1Id, ""), kid)
      << "the kid sits in slot 1";
  uint64_t farmPaid = 0, offlinePaid = 0;
  for (int i = 0; i < Runs; ++i) {
    const nlohmann::json& line = lines[static_cast<size_t>(i)];
    SCOPED_TRACE(line.dump());
    for (const char* field : {"farm_paid", "piggy", "offline_paid", "away_seconds"})
      ASSERT_TRUE(line.contains(field)) << field;
    const bool away = i + 1 == Runs;
    EXPECT_EQ(line["away_seconds"].get<double>(), away ? 8 * 3600.0 : 0.0);
    // Only the night away pays offline income; the short stops between runs pay none worth a coin.
    if (!away) {
      EXPECT_EQ(line["offline_paid"].get<uint64_t>(), 0u);
    }
    farmPaid += line["farm_paid"].get<uint64_t>();
    offlinePaid += line["offline_paid"].get<uint64_t>();
  }
  const nlohmann::json& tenth = lines[Runs - 1];
  // Eight hours of one kid at the authored steps: several of its payouts an hour, reduced past the
  // first hours, and the piggy bank's content with them.
  EXPECT_GT(tenth["offline_paid"].get<uint64_t>(), 0u) << tenth.dump();
  EXPECT_GT(farmPaid, 0u) << "the slot paid while the player played";
  const nlohmann::json& summary = lines.back();
  EXPECT_EQ(summary["farm_paid"].get<uint64_t>(), farmPaid);
  EXPECT_EQ(summary["offline_paid"].get<uint64_t>(), offlinePaid);
}

} // namespace
