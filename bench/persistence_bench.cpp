// What a saving Set costs: the atomic replace (temporary file, sync, rename, folder sync) beside a
// plain truncate-and-write of the same bytes, and a cached read for scale.

#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "game/persistence/Profile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A data folder of its own for one benchmark, deleted afterwards.
class BenchFolder {
public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr)
      path = pattern;
    eng::DataFolder::Set(path);
    eng::PreferenceStore::Reload();
  }
  ~BenchFolder() {
    eng::DataFolder::Set("");
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::string& Path() const { return path; }

private:
  std::string path;
};

void SavingSetOfGold(benchmark::State& state) {
  BenchFolder folder;
  Profile profile;
  uint64_t gold = 1'000'000;
  for (auto _ : state)
    profile.Set(ProfileVariableType::Gold, ++gold, true);
}
BENCHMARK(SavingSetOfGold);

void PlainOverwriteOfGold(benchmark::State& state) {
  BenchFolder folder;
  Profile profile;
  const std::string file = profile.Path() + "Gold";
  uint64_t gold = 1'000'000;
  for (auto _ : state) {
    const std::string text = std::to_string(++gold);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
}
BENCHMARK(PlainOverwriteOfGold);

void CachedLoadDefaultOfGold(benchmark::State& state) {
  BenchFolder folder;
  Profile profile;
  profile.Set(ProfileVariableType::Gold, uint64_t{250}, true);
  for (auto _ : state)
    benchmark::DoNotOptimize(profile.LoadDefault<uint64_t>(ProfileVariableType::Gold, 0));
}
BENCHMARK(CachedLoadDefaultOfGold);

} // namespace
