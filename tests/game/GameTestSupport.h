#pragma once

#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/RunWide.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/platform/Links.h"
#include "game/core/GameMaster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh game for each test: no objects, an empty data folder of its own, the shipped resource
// folder, and links captured instead of opened.
class GameTest : public ::testing::Test {
protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dataFolder = std::filesystem::temp_directory_path() /
                 ("longshot-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    // As game/main.cpp sets it, so the game under test names things as it does for the player.
    eng::AppInfo::Set({.name = "longshot",
                       .title = "Longshot",
                       .version = LONGSHOT_VERSION,
                       .dataDirVariable = "LONGSHOT_DATA_DIR"});
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::DataFolder::Set(dataFolder.string());
    eng::PreferenceStore::Reload();
    eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
    eng::Links::SetOpener([this](const std::string& url) {
      openedLinks.push_back(url);
      return true;
    });
  }

  void TearDown() override {
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::Links::SetOpener(nullptr);
    eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
    eng::PreferenceStore::Reload();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }

  // Steps frames of 1/60 s of real time until the given seconds have passed.
  void RunFor(double seconds) {
    const double frame = 1.0 / 60.0;
    for (double t = 0; t < seconds - 1e-9; t += frame)
      eng::Engine::Step(frame);
  }

  // Steps frames until the active scene is the given one; false after maxSeconds.
  bool RunUntilScene(const std::string& scene, double maxSeconds) {
    return eng::Engine::StepUntil([&] { return eng::Engine::ActiveSceneName() == scene; },
                                  static_cast<int>(maxSeconds * 60) + 1);
  }

  std::filesystem::path dataFolder;
  std::vector<std::string> openedLinks;
};
