// The built-in player in front of an ad: it taps the panel's close control through the input
// layer, once the countdown allows or, now and then (seeded), before, and is never left waiting.

#include "../GameTestSupport.h"

#include "engine/core/Random.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Input.h"
#include "game/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class AdWatchTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::Input::Reset();
    eng::Input::SetScreenSize({540.f, 960.f});
    out = std::tmpfile();
  }
  void TearDown() override {
    // The handler counts into a local of the test body, so it is dropped before anything else here
    // can raise the event.
    rewardHeard.Cancel();
    std::fclose(out);
    eng::Input::Reset();
    GameTest::TearDown();
  }

  std::FILE* out = nullptr;
  // A member rather than a local, so that TearDown can cancel it even when an ASSERT leaves the
  // test early.
  eng::Subscription rewardHeard;
};

TEST_F(AdWatchTest, ThePlayerClosesEveryAdItMeetsAndEarnsTheRewardOnlyWhenItWaitedItOut) {
  const std::string unit = "00000000000000bb";
  const double countdown = eng::AdNetwork::Control().rewardCountdown;
  int early = 0, watched = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    eng::RunWideState::ResetAll();
    eng::Random::Seed(seed);
    int rewards = 0;
    // The handler of the previous seed refers to that iteration's counter, which no longer exists;
    // it has to go before the next ad is loaded and shown.
    rewardHeard.Cancel();
    rewardHeard = eng::AdNetwork::Rewarded().OnAdReceivedReward.Subscribe(
        [&](const std::string&, const eng::AdInfo&) { ++rewards; });
    eng::AdNetwork::LoadRewardedAd(unit);
    RunFor(eng::AdNetwork::Control().loadSeconds + 0.1);
    eng::AdNetwork::ShowRewardedAd(unit, "ZK_double_coins");
    ASSERT_TRUE(eng::AdNetwork::PanelOpen());
    const double opened = eng::Time::RealNow();

    AutoPlayer player(1, out);
    // The limit is in frames, so a player that never taps fails the test instead of hanging it. A
    // countdown of 5 would give (5 + 1) * 60 = 360 frames, a second's worth beyond the countdown
    // at 60 frames a second.
    const bool closed = eng::Engine::StepUntil(
        [&] {
          player.Frame();
          return !eng::AdNetwork::PanelOpen();
        },
        static_cast<int>((countdown + 1.0) * 60));
    ASSERT_TRUE(closed) << "seed " << seed << ": the player was left in front of the ad";
    const double open = eng::Time::RealNow() - opened;
    EXPECT_LE(open, countdown + 0.2) << "seed " << seed << ": a watched ad is closed as soon as it may be";
    // A few more frames, so that a reward arriving just after the panel closes is still counted.
    RunFor(0.1);
    if (open < countdown) {
      ++early;
      EXPECT_EQ(rewards, 0) << "seed " << seed << ": closed early after " << open << " s";
    } else {
      ++watched;
      EXPECT_EQ(rewards, 1) << "seed " << seed;
    }
  }
  // Each seed adds to one of the two counters, so over 12 seeds these checks ask for at least one
  // early close and at least seven watched ads.
  EXPECT_GT(early, 0) << "some ads are closed early";
  EXPECT_GT(watched, early) << "most are watched to their end";
}

} // namespace
