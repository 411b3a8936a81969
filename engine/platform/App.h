#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

// What one run of the program was asked to do.
struct AppOptions {
  std::string firstScene;   // the scene the game starts in
  std::string assetsFolder; // empty: the built-in resource folder
  std::string dataFolder;   // empty: chosen from the environment
  uint64_t seed = 0;
  bool seeded = false;   // without --seed the clock seeds the generator
  int frames = 0;        // 0: run until asked to quit
  bool realTime = false; // pace frames to the wall clock (play), or run them as fast as possible
};

// The application loop without a window: steps frames on the virtual clock (or paced to real time),
// turns SIGINT and SIGTERM into an orderly quit that runs the quit notifications, and flushes the
// preferences on the way out. Returns the process exit code.
class App {
public:
  // Called once per frame after the engine stepped; returning false ends the run.
  using FrameCallback = std::function<bool()>;
  static int RunHeadless(const AppOptions& options, const FrameCallback& afterFrame = {});
  // Points the engine at the resource and data folders and seeds randomness.
  static bool Prepare(const AppOptions& options);
  static void InstallSignalHandlers();
  // Whether a scene, template or data asset met during the run was broken (its reason logged by
  // whoever met it): the run cannot reach the screens behind it, so the loop ends it with a
  // non-zero exit and says so.
  static bool StoppedByBrokenContent();
};

} // namespace eng
