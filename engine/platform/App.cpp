/*
 * Runs the game without a window, from its options to an exit code. RunHeadless needs Prepare to
 * succeed first, then hooks the signals, loads the first scene and steps the engine until the
 * frame limit, a quit request, broken content or the callback ends the loop. SIGINT and SIGTERM
 * only request a quit, which the loop notices before its next step, so the frame under way still
 * finishes.
 */
#include "engine/platform/App.h"

#include "engine/core/Engine.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/platform/AnalyticsBackends.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace eng {

namespace {

extern "C" void OnQuitSignal(int) { Engine::RequestQuit(); }

} // namespace

void App::InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool App::StoppedByBrokenContent() {
  const std::string& broken = Loader::FirstBroken();
  if (broken.empty())
    return false;
  Log::Error("stopping the run: {} is broken", broken);
  return true;
}

bool App::Prepare(const AppOptions& options) {
  if (!options.assetsFolder.empty()) {
    std::error_code error;
    // With an error code these calls return false instead of throwing, so a path that cannot be
    // examined is refused here too.
    if (!std::filesystem::is_directory(options.assetsFolder, error)) {
      const bool exists = std::filesystem::exists(options.assetsFolder, error);
      Log::Error("the resource folder {} {}", options.assetsFolder,
                 exists ? "is not a folder" : "does not exist");
      return false;
    }
    Resources::SetRoot(options.assetsFolder);
  }
  DataFolder::Set(options.dataFolder);
  PreferenceStore::Reload();
  const uint64_t seed =
      options.seeded ? options.seed
                     : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::Seed(seed);
  return true;
}

int App::RunHeadless(const AppOptions& options, const FrameCallback& afterFrame) {
  if (!Prepare(options))
    return 1;
  InstallSignalHandlers();
  Engine::SetHeadless(true);
  if (!Engine::LoadSceneNow(options.firstScene))
    return 1;

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frame = 0;
  int code = 0;
  for (; options.frames == 0 || frame < options.frames; ++frame) {
    if (Engine::QuitRequested())
      break;
    // Read again each frame, so a new target rate counts from the next one; zero or less falls
    // back to 60, a step of about 16.7 ms.
    const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    const double length = 1.0 / rate;
    if (options.realTime) {
      std::this_thread::sleep_until(last + std::chrono::duration<double>(length));
      const auto now = Clock::now();
      // The step is the measured time, not the nominal length: at 60 frames a second, waking 4 ms
      // late gives about 20.7 ms.
      Engine::Step(std::chrono::duration<double>(now - last).count());
      last = now;
    } else {
      Engine::Step(length);
    }
    // Tested before the callback, so broken content yields exit code 1 even when the callback
    // would have ended the run on this frame.
    if (StoppedByBrokenContent()) {
      code = 1;
      break;
    }
    if (afterFrame && !afterFrame())
      break;
  }
  Engine::Quit();
  PreferenceStore::Save();
  EventLogBackend::WaitForChecks();
  Log::Info("quit after {} frames", frame);
  return code;
}

} // namespace eng
