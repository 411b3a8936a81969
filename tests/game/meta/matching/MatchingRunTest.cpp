// The matching screen at the end of a real shot: the game scene, the bow, the pig that takes the
// arrow.

#include "../../flight/RunSceneFixture.h"

#include "game/meta/matching/MonstersMatching.h"
#include "game/persistence/Profile.h"

namespace {

class MatchingRunTest : public RunSceneTest {};

TEST_F(MatchingRunTest, TheBestDistanceIsStoredOnlyWhenTheShotBeatsIt) {
  for (const int record : {0, 100000}) {
    SCOPED_TRACE(record);
    ZK_GameMaster::PlayerProfile()->Set(ProfileVariableType::ZK_MaxArrowDistance, record, true);
    LoadRun();
    Launch(0.85f);
    ASSERT_TRUE(RunToLanding());
    ZK_MonstersMatching* screen = ZK_MonstersMatching::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->NewMonsterId(), 1) << "the pig took the arrow";
    const int flown = static_cast<int>(Flying()->Distance());
    ASSERT_GT(flown, 0);
    EXPECT_EQ(ZK_GameMaster::PlayerProfile()->LoadDefault<int>(ProfileVariableType::ZK_MaxArrowDistance, 0),
              record == 0 ? flown : record);
    // The screen comes up over the stuck arrow and waits for the player.
    RunFor(3.0);
    EXPECT_TRUE(screen->IsShown());
  }
}

} // namespace
