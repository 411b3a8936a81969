// The run as a whole, headless: the new try beside parsing what it reads, a frame in mid-flight,
// and whole seeded runs of the built-in player against the clock they play on. (The physics step
// in mid-flight, beside its bare Bullet copy, is in physics_bench.cpp.)

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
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
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Frame;

// A fresh game with an empty save of its own, headless.
struct FreshGame : bench::FreshGame {
  FreshGame() : bench::FreshGame("longshot-bench") {}
};

// The documents a new try reads: the game scene, its templates and data assets, as text. The cache
// is emptied first, so what it holds after one load is exactly what that load read.
struct TryDocuments {
  std::vector<std::string> texts;
  TryDocuments() {
    eng::Resources::SetRoot(eng::Resources::Root());
    eng::Engine::LoadSceneNow(StartupFlow::GameScene);
    eng::Engine::Step(Frame);
    for (const std::string& path : eng::Resources::CachedDocuments())
      if (auto text = eng::ReadFile(eng::Resources::FileFor(path, ".json")))
        texts.push_back(*text);
  }
  // Parses every document once, as a first load does; returns the seconds it took.
  double Parse() const {
    const auto begin = std::chrono::steady_clock::now();
    for (const std::string& text : texts) {
      auto parsed = nlohmann::json::parse(text);
      benchmark::DoNotOptimize(parsed);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
};

// One new try: the game scene reloaded and its first frame, in which every Start runs. Each
// iteration also parses the documents that load reads, so the two figures share the machine's
// moment; "x_parse" is the new try over the parse.
void NewTry(benchmark::State& state, const TryDocuments& documents, bool parseOnly) {
  double tried = 0.0;
  double parsed = 0.0;
  for (auto _ : state) {
    const double parse = documents.Parse();
    parsed += parse;
    double measured = parse;
    if (!parseOnly) {
      const auto begin = std::chrono::steady_clock::now();
      eng::Engine::LoadSceneNow(StartupFlow::GameScene);
      eng::Engine::Step(Frame);
      measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      tried += measured;
    }
    state.SetIterationTime(measured);
  }
  state.counters["documents"] = static_cast<double>(documents.texts.size());
  state.counters["parse_ms"] = benchmark::Counter(parsed * 1e3 / static_cast<double>(state.iterations()));
  if (!parseOnly)
    state.counters["x_parse"] = parsed > 0 ? tried / parsed : 0.0;
}

// Warm: the game scene has run three frames.
void BM_NewTry(benchmark::State& state) {
  FreshGame game;
  eng::Engine::LoadSceneNow(StartupFlow::GameScene);
  FreshGame::Steps(3);
  const TryDocuments documents;
  NewTry(state, documents, false);
}
BENCHMARK(BM_NewTry)->UseManualTime()->Unit(benchmark::kMillisecond);

// Floor: parsing the documents that new try reads.
void BM_NewTryParse(benchmark::State& state) {
  FreshGame game;
  eng::Engine::LoadSceneNow(StartupFlow::GameScene);
  FreshGame::Steps(3);
  const TryDocuments documents;
  NewTry(state, documents, true);
}
BENCHMARK(BM_NewTryParse)->UseManualTime()->Unit(benchmark::kMillisecond);

// Plays whole runs of the built-in player from start-up; returns once the given number is done.
void PlayRuns(int runs) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  AutoPlayer player(runs, sink);
  eng::Engine::LoadSceneNow(StartupFlow::SplashScene);
  do
    eng::Engine::Step(Frame);
  while (player.Frame());
  std::fclose(sink);
}

constexpr int SessionRuns = 30;

// Inside a played session: the new try after thirty runs of the built-in player.
void BM_NewTryInSession(benchmark::State& state) {
  FreshGame game;
  PlayRuns(SessionRuns);
  const TryDocuments documents;
  NewTry(state, documents, false);
}
BENCHMARK(BM_NewTryInSession)->UseManualTime()->Unit(benchmark::kMillisecond);

// Floor: parsing the documents of that new try.
void BM_NewTryInSessionParse(benchmark::State& state) {
  FreshGame game;
  PlayRuns(SessionRuns);
  const TryDocuments documents;
  NewTry(state, documents, true);
}
BENCHMARK(BM_NewTryInSessionParse)->UseManualTime()->Unit(benchmark::kMillisecond);

// Baseline: a frame of the settled scene, without a reload.
void BM_GameSceneFrame(benchmark::State& state) {
  FreshGame game;
  eng::Engine::LoadSceneNow(StartupFlow::GameScene);
  FreshGame::Steps(3);
  for (auto _ : state)
    eng::Engine::Step(Frame);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

// A whole headless frame in mid-flight, everything included: the chunks under the arrow with
// their bouncers, and the monster running ahead. The floor is the same frame with the bouncers and
// monsters taken out, run right after it: the engine holds one game at a time, so the two cannot
// share an iteration. Both fly the same second again and again.
void MidFlightFrame(benchmark::State& state, bool bare) {
  bench::MidFlight flight(bare ? "longshot-frame-bench-bare" : "longshot-frame-bench");
  if (bare)
    bench::RemoveBouncersAndMonsters();
  bench::CountLive(state);
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 60 == 0) {
      state.PauseTiming();
      flight.Rewind();
      if (bare)
        bench::RemoveBouncersAndMonsters();
      state.ResumeTiming();
    }
    eng::Engine::Step(Frame);
  }
}
void BM_MidFlightFrame(benchmark::State& state) { MidFlightFrame(state, false); }
BENCHMARK(BM_MidFlightFrame)->Unit(benchmark::kMicrosecond);

// Floor: the same frame without bouncers and monsters.
void BM_MidFlightFrameWithoutBouncers(benchmark::State& state) { MidFlightFrame(state, true); }
BENCHMARK(BM_MidFlightFrameWithoutBouncers)->Unit(benchmark::kMicrosecond);

// The calling thread's processor time in seconds.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Whole seeded runs of the built-in player from a fresh save: start-up screens, the runs and their
// reloads. "speed" is the summary's: game seconds of flight played per second of wall clock.
// "first_100_ms" and "last_100_ms" are the wall milliseconds per run of the session's first and
// last hundred runs, so a session that slows down as it goes shows it; the "_cpu" figures are the
// same on the main thread's processor clock, which a busy shared machine disturbs far less.
void BM_AutoplayRuns(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  double played = 0.0;
  double wall = 0.0;
  int totalRuns = 0;
  double first = 0.0;
  double last = 0.0;
  double firstCpu = 0.0;
  double lastCpu = 0.0;
  double cpu = 0.0;
  for (auto _ : state) {
    FreshGame game;
    std::FILE* sink = std::fopen("/dev/null", "w");
    AutoPlayer player(runs, sink);
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = ThreadCpuSeconds();
    std::vector<std::chrono::steady_clock::time_point> finished{begin};
    std::vector<double> finishedCpu{cpuBegin};
    eng::Engine::LoadSceneNow(StartupFlow::SplashScene);
    while (true) {
      eng::Engine::Step(Frame);
      const bool going = player.Frame();
      if (player.Results().size() + 1 > finished.size()) {
        finished.push_back(std::chrono::steady_clock::now());
        finishedCpu.push_back(ThreadCpuSeconds());
      }
      if (!going)
        break;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    cpu += ThreadCpuSeconds() - cpuBegin;
    for (const AutoPlayer::RunResult& result : player.Results())
      played += result.gameSeconds;
    totalRuns += runs;
    if (runs >= 200) {
      const auto perRun = [&](size_t from) {
        return std::chrono::duration<double, std::milli>(finished[from + 100] - finished[from]).count() / 100;
      };
      first += perRun(1);
      last += perRun(finished.size() - 101);
      firstCpu += (finishedCpu[101] - finishedCpu[1]) * 10.0;
      lastCpu += (finishedCpu.back() - finishedCpu[finishedCpu.size() - 101]) * 10.0;
    }
    std::fclose(sink);
  }
  state.counters["speed"] = wall > 0 ? played / wall : 0.0;
  state.counters["speed_cpu"] = cpu > 0 ? played / cpu : 0.0;
  state.counters["runs_per_s"] = wall > 0 ? totalRuns / wall : 0.0;
  if (runs >= 200) {
    state.counters["first_100_ms"] = first / static_cast<double>(state.iterations());
    state.counters["last_100_ms"] = last / static_cast<double>(state.iterations());
    state.counters["first_100_cpu_ms"] = firstCpu / static_cast<double>(state.iterations());
    state.counters["last_100_cpu_ms"] = lastCpu / static_cast<double>(state.iterations());
  }
}
BENCHMARK(BM_AutoplayRuns)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AutoplayRuns)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
