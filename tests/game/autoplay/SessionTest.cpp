// A long headless session must cost the same per run at its end as at its start: nothing a run
// leaves behind (objects, emitters, voices, tweens, cached documents, buffered analytics) may pile
// up from one try to the next. (Cached documents are kept by path, one per file at most.)

#include "../GameTestSupport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AnalyticsBackends.h"
#include "engine/tween/TweenManager.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/startup/StartupFlow.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every object that outlives the scene loads (managers, windows, their emitters), asleep or awake:
// the scene itself is built anew for each try, with a world that differs from run to run, so what
// piles up can only pile up here.
size_t KeptObjectCount() {
  size_t count = 0;
  std::vector<eng::Transform*> stack;
  for (eng::GameObject* root : eng::Engine::RootObjects())
    if (root->KeptAlive())
      stack.push_back(&root->GetTransform());
  while (!stack.empty()) {
    eng::Transform* at = stack.back();
    stack.pop_back();
    ++count;
    for (eng::Transform* child : at->Children())
      stack.push_back(child);
  }
  return count;
}

struct Measure {
  const char* name;
  std::function<size_t()> read;
};

const std::array<Measure, 5> Measures = {{
    {"kept objects", KeptObjectCount},
    {"stepped emitters", [] { return eng::SoundEmitter::SteppedCount(); }},
    {"sounding voices", [] { return static_cast<size_t>(eng::AudioDevice::SoundingCount()); }},
    {"playing tweens", [] { return eng::TweenManager::PlayingCount(); }},
    {"buffered analytics", [] { return eng::EventReportBackend::BufferedCount(); }},
}};

class SessionTest : public GameTest {};

TEST_F(SessionTest, NothingPilesUpFromOneTryToTheNext) {
  constexpr size_t Runs = 30;
  constexpr size_t FirstHalf = Runs / 2;
  std::FILE* sink = std::fopen("/dev/null", "w");
  ASSERT_NE(sink, nullptr);
  AutoPlayer player(static_cast<int>(Runs), sink);
  eng::Engine::LoadSceneNow(StartupFlow::SplashScene);
  // The largest reading of each measure at the new tries of the first and the second half, half
  // a second after each has loaded: a run that ends in a kid comes back through the cut scene, and
  // the short fades of a scene change are still playing at its first frame.
  constexpr int ReadAfterFrames = 30;
  std::array<size_t, Measures.size()> early{};
  std::array<size_t, Measures.size()> late{};
  size_t seen = 0;
  int readIn = -1; // frames until the next reading; negative: none due
  for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
    eng::Engine::Step(1.0 / 60.0);
    const bool going = player.Frame();
    if (player.Results().size() != seen) {
      seen = player.Results().size();
      readIn = ReadAfterFrames;
    }
    if (readIn >= 0 && readIn-- == 0) {
      auto& half = seen <= FirstHalf ? early : late;
      for (size_t i = 0; i < Measures.size(); ++i)
        half[i] = std::max(half[i], Measures[i].read());
    }
    if (!going && readIn < 0)
      break;
  }
  std::fclose(sink);
  ASSERT_FALSE(player.Failed());
  ASSERT_EQ(player.Results().size(), Runs);
  for (size_t i = 0; i < Measures.size(); ++i)
    EXPECT_LE(late[i], early[i]) << Measures[i].name << " grew over the session";
  EXPECT_GT(early[0], 0u);
}

} // namespace
