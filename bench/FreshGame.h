#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RunWide.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/Input.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

constexpr double Frame = 1.0 / 60.0;

// A fresh game, headless, with an empty save in a folder of its own (named per benchmark, so two
// benchmarks never share one) and a fresh process's worth of run-wide state.
struct FreshGame {
  std::filesystem::path folder;
  explicit FreshGame(const std::string& name)
      : folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::Engine::SetHeadless(true);
    eng::DataFolder::Set(folder.string());
    eng::PreferenceStore::Reload();
    eng::Input::Reset();
    eng::Random::Seed(7);
  }
  ~FreshGame() {
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::DataFolder::Set("");
    std::filesystem::remove_all(folder);
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  static void Steps(int frames) {
    for (int i = 0; i < frames; ++i)
      eng::Engine::Step(Frame);
  }
};

} // namespace bench
