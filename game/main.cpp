// Longshot: draw the bow, let go, and see how far the arrow flies.

#include "engine/platform/App.h"
#include "engine/platform/AppWindowed.h"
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
  std::string screenshot;
  cli.add_option("--screenshot", screenshot, "Render --frames frames offscreen and write the last as a PNG");
  cli.add_flag("--version", version, "Print the version and exit");
  CLI11_PARSE(cli, argc, argv);

  if (version) {
    std::printf("longshot %s\n", LONGSHOT_VERSION);
    return 0;
  }
  options.seeded = seed->count() > 0;

  if (headless) {
    // An endless headless run is a service or someone watching: real speed, not flat out.
    if (options.frames == 0)
      options.realTime = true;
    return eng::App::RunHeadless(options);
  }
  eng::WindowedOptions windowed;
  windowed.screenshotFile = screenshot;
  return eng::AppWindowed::Run(options, windowed);
}
