// What a saving Set costs, call by call: the atomic replace (temporary file, sync, rename, folder
// sync) beside a plain truncate-and-write of the same bytes to the same file, the two taking turns
// so both meet the same moments of the disk; and a cached read for scale.

#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "game/persistence/Profile.h"
#include "game/persistence/ProfileVariableType.h"

#include "bench/FreshGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A data folder of its own for one benchmark, deleted afterwards.
struct BenchFolder {
  bench::TempFolder folder;
  explicit BenchFolder(const std::string& name) : folder(name) {
    eng::DataFolder::Set(folder.Path().string());
    eng::PreferenceStore::Reload();
  }
  ~BenchFolder() { eng::DataFolder::Set(""); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
};

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The given fraction's sample, in milliseconds (the samples are reordered).
double Percentile(std::vector<double>& seconds, double fraction) {
  if (seconds.empty())
    return 0.0;
  const auto at =
      seconds.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(seconds.size() - 1));
  std::nth_element(seconds.begin(), at, seconds.end());
  return *at * 1e3;
}

void BM_SaveGold(benchmark::State& state) {
  BenchFolder folder("longshot-save-bench");
  Profile profile;
  const std::string file = profile.Path() + "Gold";
  uint64_t gold = 1'000'000;
  profile.Set(ProfileVariableType::Gold, gold, true);
  if (ReadAll(file) != std::to_string(gold)) {
    state.SkipWithError("the save's bytes are not the plain number the overwrite writes");
    return;
  }
  std::vector<double> saves;
  std::vector<double> overwrites;
  for (auto _ : state) {
    ++gold;
    const auto start = Clock::now();
    profile.Set(ProfileVariableType::Gold, gold, true);
    const auto middle = Clock::now();
    {
      const std::string text = std::to_string(gold);
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const auto end = Clock::now();
    saves.push_back(std::chrono::duration<double>(middle - start).count());
    overwrites.push_back(std::chrono::duration<double>(end - middle).count());
  }
  state.counters["save_p50_ms"] = Percentile(saves, 0.5);
  state.counters["save_p90_ms"] = Percentile(saves, 0.9);
  state.counters["overwrite_p50_ms"] = Percentile(overwrites, 0.5);
  state.counters["overwrite_p90_ms"] = Percentile(overwrites, 0.9);
}
BENCHMARK(BM_SaveGold)->Unit(benchmark::kMicrosecond);

void CachedLoadDefaultOfGold(benchmark::State& state) {
  BenchFolder folder("longshot-load-bench");
  Profile profile;
  profile.Set(ProfileVariableType::Gold, uint64_t{250}, true);
  for (auto _ : state)
    benchmark::DoNotOptimize(profile.LoadDefault<uint64_t>(ProfileVariableType::Gold, 0));
}
BENCHMARK(CachedLoadDefaultOfGold);

} // namespace
