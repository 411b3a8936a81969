// The run as a whole, headless: reloading the game scene for a new try, a frame in mid-flight, and
// whole seeded runs of the built-in player against the clock they play on. (The physics step in
// mid-flight, beside its bare Bullet copy, is in physics_bench.cpp.)

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameMaster.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/startup/StartupFlow.h"

#include "bench/FreshGame.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using bench::Frame;

// A fresh game with an empty save of its own, headless.
struct FreshGame : bench::FreshGame {
  FreshGame() : bench::FreshGame("longshot-bench") {}
};

void BM_ReloadGameScene(benchmark::State& state) {
  FreshGame game;
  eng::Engine::LoadSceneNow(StartupFlow::GameScene);
  FreshGame::Steps(3);
  for (auto _ : state) {
    eng::Engine::LoadSceneNow(StartupFlow::GameScene);
    eng::Engine::Step(Frame); // the new try's first frame: every Start runs
  }
}
BENCHMARK(BM_ReloadGameScene)->Unit(benchmark::kMillisecond);

// Baseline: a frame of the settled scene, without a reload.
void BM_GameSceneFrame(benchmark::State& state) {
  FreshGame game;
  eng::Engine::LoadSceneNow(StartupFlow::GameScene);
  FreshGame::Steps(3);
  for (auto _ : state)
    eng::Engine::Step(Frame);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

// A whole headless frame in mid-flight, everything included, for scale.
void BM_MidFlightFrame(benchmark::State& state) {
  bench::MidFlight flight("longshot-frame-bench");
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 60 == 0) {
      state.PauseTiming();
      flight.Rewind();
      state.ResumeTiming();
    }
    eng::Engine::Step(Frame);
  }
}
BENCHMARK(BM_MidFlightFrame)->Unit(benchmark::kMicrosecond);

// Whole seeded runs of the built-in player from a fresh save: start-up screens, the runs and their
// reloads. "speed" is the game's own (virtual) seconds played per second of wall clock.
void BM_AutoplayRuns(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  double played = 0.0;
  double wall = 0.0;
  int totalRuns = 0;
  for (auto _ : state) {
    FreshGame game;
    std::FILE* sink = std::fopen("/dev/null", "w");
    AutoPlayer player(runs, sink);
    const auto begin = std::chrono::steady_clock::now();
    eng::Engine::LoadSceneNow(StartupFlow::SplashScene);
    int frames = 0;
    while (true) {
      eng::Engine::Step(Frame);
      ++frames;
      if (!player.Frame())
        break;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    played += frames * Frame;
    totalRuns += runs;
    std::fclose(sink);
  }
  state.counters["speed"] = wall > 0 ? played / wall : 0.0;
  state.counters["runs_per_s"] = wall > 0 ? totalRuns / wall : 0.0;
}
BENCHMARK(BM_AutoplayRuns)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
