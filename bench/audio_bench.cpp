// The sound desk's share of a frame over a long session: the game scene with the arrow held in
// mid-flight, stepped after many dives, beside the same frame with no tracks on the audio manager.
// The manager is kept alive across every try, so whatever a dive leaves on it would add up; the
// frame after 10,000 dives must cost what the frame after none does.

#include "engine/audio/SoundEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/Input.h"
#include "game/core/GameMaster.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/startup/StartupFlow.h"
#include "game/ui/AudioManager.h"

#include "bench/FreshGame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Frame;

// The game scene, headless on an empty save of its own, with a full-power shot past its apex and
// the arrow then held where it is, so every measured frame sees the same scene.
struct HeldFlight : bench::FreshGame {
  HeldFlight() : bench::FreshGame("longshot-audio-bench") {
    eng::Engine::LoadSceneNow(StartupFlow::GameScene);
    Steps(3);
    ZK_Bow* bow = ZK_Bow::Instance();
    bow->Press(1.f);
    bow->Release();
    eng::Engine::StepUntil([] { return Arrow().Step == ZK_Arrow::FlyingStep::Slump; }, 30 * 60);
  }
  static ZK_Arrow& Arrow() { return *ZK_Bow::Instance()->CurrentArrowReleased.Get(); }
  static ZK_AudioManager& Audio() { return *ZK_AudioManager::Instance(); }
  // Holds the arrow and settles the frame's end (deferred destroys) before measuring.
  static void Hold() {
    Arrow().Hold();
    Steps(2);
  }
};

void Measure(benchmark::State& state) {
  for (auto _ : state)
    eng::Engine::Step(Frame);
  state.counters["manager emitters"] =
      static_cast<double>(HeldFlight::Audio().Owner().GetComponents<eng::SoundEmitter>().size());
  state.counters["tracks"] = static_cast<double>(HeldFlight::Audio().Tracks().size());
  state.counters["stepped emitters"] = static_cast<double>(eng::SoundEmitter::SteppedCount());
}

// Dives by the arrow itself: each starts its whoosh and stops it again.
void BM_FrameAfterDives(benchmark::State& state) {
  HeldFlight flight;
  ZK_Arrow& arrow = HeldFlight::Arrow();
  for (int64_t i = 0; i < state.range(0); ++i) {
    arrow.StartDiving();
    arrow.StopDiving();
  }
  HeldFlight::Hold();
  Measure(state);
}
BENCHMARK(BM_FrameAfterDives)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Tracks started and stopped on the manager and never removed, as a caller that forgets
// RemoveTrack leaves them. The sound stage steps none of them ("stepped emitters" stays 0); what
// is left is the engine calling every component's updates, a few tens of nanoseconds each.
void BM_FrameAfterStoppedTracks(benchmark::State& state) {
  HeldFlight flight;
  ZK_AudioManager& audio = HeldFlight::Audio();
  for (int64_t i = 0; i < state.range(0); ++i)
    audio.StopTrack(audio.PlayTrack("arrow_flight_Fast", false));
  HeldFlight::Hold();
  Measure(state);
}
BENCHMARK(BM_FrameAfterStoppedTracks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor: the same held frame with no track on the manager at all.
void BM_FrameWithNoTracks(benchmark::State& state) {
  HeldFlight flight;
  ZK_AudioManager& audio = HeldFlight::Audio();
  const std::vector<ZK_AudioManager::Track> tracks = audio.Tracks();
  for (const ZK_AudioManager::Track& track : tracks)
    audio.RemoveTrack(track);
  HeldFlight::Hold();
  Measure(state);
}
BENCHMARK(BM_FrameWithNoTracks)->Unit(benchmark::kMicrosecond);

} // namespace
