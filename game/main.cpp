// Longshot: draw the bow, let go, and see how far the arrow flies.

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "game/core/StartupFlow.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
  CLI::App cli{"Longshot: draw the bow, let go, and see how far the arrow flies."};
  eng::AppOptions options;
  options.firstScene = StartupFlow::SplashScene;
  bool headless = false;
  bool version = false;
  cli.add_flag("--headless", headless, "Run without a window, on the virtual clock");
  cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until quit)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", options.dataFolder, "Folder for saves and preferences");
  cli.add_option("--assets", options.assetsFolder, "Resource folder to read scenes and data from");
  auto* seed = cli.add_option("--seed", options.seed, "Seed for all game randomness");
  cli.add_option("--scene", options.firstScene, "Scene to start in (default: the splash)");
  cli.add_flag("--version", version, "Print the version and exit");
  CLI11_PARSE(cli, argc, argv);

  if (version) {
    std::printf("longshot %s\n", LONGSHOT_VERSION);
    return 0;
  }
  options.seeded = seed->count() > 0;

  // An endless run is someone watching (or a service): it goes at real speed, not flat out.
  if (options.frames == 0)
    options.realTime = true;
  if (!headless) {
    // Until the window layer lands, play runs the game loop at real speed without a picture.
    eng::Log::Info("no window layer in this build yet; running headless at real speed (Ctrl+C quits)");
    options.realTime = true;
  }
  return eng::App::RunHeadless(options);
}
