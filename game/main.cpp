// Longshot: draw the bow, let go, and see how far the arrow flies.

#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/App.h"
#include "engine/platform/AppWindowed.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/Balance.h"
#include "game/checks/AssetCheck.h"
#include "game/startup/StartupFlow.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

// A folder only this process can use, removed however the built-in player ends: a fixed name in
// the shared temp folder could be guessed and planted, and one left behind piles up.
class PrivateFolder {
public:
  PrivateFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
      failure = "no temporary folder: " + error.message(); // TMPDIR names no folder
      return;
    }
    std::string pattern = (base / "longshot-autoplay-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
      path = pattern;
    else
      failure = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path.empty())
      std::filesystem::remove_all(path, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  std::filesystem::path path; // empty when it could not be made
  std::string failure;        // why it could not be made
};

// What the built-in player's session prints: its JSON lines, or the balance report (and plot).
struct Session {
  bool balance = false;
  std::string plot;  // a PNG to draw the balance into; empty: none
  double away = 0.0; // seconds away before every tenth run; 0: never
};

// The built-in player plays on a copy of the save it starts from, so it never changes the
// player's progress and the same seed plays the same runs every time. The balance report starts
// from a new player's save unless --data-dir names one, so its figures are a new player's.
int RunAutoplay(eng::AppOptions options, int runs, bool headless, const eng::WindowedOptions& windowed,
                const Session& session) {
  namespace fs = std::filesystem;
  // From here on a quit signal ends the run in order, so the copy is always removed.
  eng::App::InstallSignalHandlers();
  const bool fresh = session.balance && options.dataFolder.empty();
  const fs::path source = options.dataFolder.empty() ? fs::path(eng::DataFolder::FromEnvironment())
                                                     : fs::path(options.dataFolder);
  const PrivateFolder copy;
  if (copy.path.empty()) {
    std::fprintf(stderr, "longshot: %s\n", copy.failure.c_str());
    return 1;
  }
  std::error_code ignored;
  std::error_code error;
  if (!fresh && fs::is_directory(source, ignored))
    fs::copy(source, copy.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  if (error) {
    std::fprintf(stderr, "longshot: cannot copy the save from %s: %s\n", source.c_str(),
                 error.message().c_str());
    return 1;
  }
  options.dataFolder = copy.path.string();
  options.realTime = false;
  AutoPlayer player(runs, session.balance ? nullptr : stdout);
  player.SetAway(session.away);
  auto frame = [&player] { return player.Frame(); };
  int status = 0;
  if (headless) {
    options.frames = 0;
    status = eng::App::RunHeadless(options, frame);
  } else {
    // In a window the runs can be watched; with --screenshot the picture is taken at --frames.
    status = eng::AppWindowed::Run(options, windowed, frame);
  }
  const bool interrupted = !player.Done() && eng::Engine::QuitRequested();
  if (interrupted)
    player.Interrupt();
  if (session.balance) {
    std::fputs(Balance::Report(player.Results()).c_str(), stdout);
    std::fflush(stdout);
    std::string failure;
    if (!session.plot.empty() && !Balance::Plot(player.Results(), session.plot, failure)) {
      if (!failure.empty())
        std::fprintf(stderr, "longshot: %s\n", failure.c_str());
      return 1;
    }
  }
  if (interrupted)
    return 1;
  return player.Failed() ? 1 : status;
}

constexpr const char* WindowSizeError = "expected WIDTHxHEIGHT, each from 100 to 8192, e.g. 540x960";

// "540x960" as a width and a height; nothing for anything else, or for sizes no window takes.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  int width = 0, height = 0;
  char separator = 0;
  std::istringstream in(text);
  if (!(in >> width >> separator >> height) || (separator != 'x' && separator != 'X') || !in.eof())
    return std::nullopt;
  if (width < 100 || height < 100 || width > 8192 || height > 8192)
    return std::nullopt;
  return std::pair{width, height};
}

// A whole number from 0 to the largest T, refused (never clamped) outside it, with the refused
// text cut short: a seed silently clamped would not repeat the run it names, and CLI11's own range
// check prints its bound as a 309-digit number.
template <typename T>
CLI::Validator WholeNumber(const std::string& what) {
  const std::string range = "0 to " + std::to_string(std::numeric_limits<T>::max());
  auto check = [what, range](const std::string& text) -> std::string {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (!text.empty() && text.front() != '-' && failure == std::errc() && stop == end)
      return {};
    return what + " " + eng::ShortText(text) + " is not a whole number from " + range;
  };
  return CLI::Validator(check, range, "WholeNumber");
}

} // namespace

int main(int argc, char** argv) {
  // Before anything can name a folder, a window or a message after the program.
  eng::AppInfo::Set({.name = "longshot",
                     .title = "Longshot",
                     .version = LONGSHOT_VERSION,
                     .dataDirVariable = "LONGSHOT_DATA_DIR"});
  CLI::App cli{"Longshot: draw the bow, let go, and see how far the arrow flies."};
  eng::AppOptions options;
  options.firstScene = StartupFlow::SplashScene;
  bool headless = false;
  bool version = false;
  cli.add_flag("--headless", headless, "Run without a window, on the virtual clock");
  cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until quit)")
      ->check(WholeNumber<int>("the frame count"));
  cli.add_option("--data-dir", options.dataFolder, "Folder for saves and preferences");
  cli.add_option("--assets", options.assetsFolder, "Resource folder to read scenes and data from");
  auto* seed = cli.add_option("--seed", options.seed, "Seed for all game randomness")
                   ->check(WholeNumber<std::uint64_t>("the seed"));
  cli.add_option("--scene", options.firstScene, "Scene to start in (default: the splash)");
  std::string screenshot;
  cli.add_option("--screenshot", screenshot, "Render --frames frames offscreen and write the last as a PNG");
  std::string windowSize;
  cli.add_option("--window", windowSize, "Window size as WIDTHxHEIGHT, e.g. 1280x720 (also for --screenshot)")
      ->check(
          [](const std::string& text) { return ParseWindowSize(text) ? std::string() : WindowSizeError; });
  int samples = 4;
  cli.add_option("--samples", samples, "Samples a pixel for smooth edges (1: none; default 4)")
      ->check(CLI::IsMember({1, 2, 4}));
  cli.add_flag("--version", version, "Print the version and exit");
  int autoplay = -1;
  cli.add_option("--autoplay", autoplay,
                 "Let the built-in player play this many runs and print their results as JSON lines")
      ->check(WholeNumber<int>("the number of runs"));
  int balance = -1;
  auto* balanceOption =
      cli.add_option("--balance", balance,
                     "Let the built-in player play this many runs from a new save (or a copy of --data-dir) "
                     "and print when upgrades, kids and bouncers first came, and every ten runs' figures")
          ->check(WholeNumber<int>("the number of runs"))
          ->excludes("--autoplay");
  Session session;
  cli.add_option("--balance-plot", session.plot,
                 "With --balance: draw distance, wallet and kids over the runs "
                 "into this PNG (needs python3 and matplotlib)")
      ->needs(balanceOption);
  cli.add_option("--away", session.away,
                 "With --autoplay or --balance: leave the game for this many seconds of its clock before "
                 "every tenth run (offline income)")
      ->check(CLI::Range(0.0, 1.0e9));
  bool checkAssets = false;
  cli.add_flag("--check-assets", checkAssets,
               "Load every scene, template and data asset (of --assets) and check their references");
  CLI11_PARSE(cli, argc, argv);

  if (version) {
    std::printf("%s %s\n", eng::AppInfo::Get().name.c_str(), eng::AppInfo::Get().version.c_str());
    return 0;
  }
  if (checkAssets)
    return AssetCheck::Main(options.assetsFolder, stdout);
  options.seeded = seed->count() > 0;

  eng::WindowedOptions windowed;
  windowed.screenshotFile = screenshot;
  windowed.window.samples = samples;
  if (const auto size = ParseWindowSize(windowSize)) {
    windowed.window.width = size->first;
    windowed.window.height = size->second;
  }
  if (balance >= 0) {
    session.balance = true;
    return RunAutoplay(options, balance, headless, windowed, session);
  }
  if (autoplay >= 0)
    return RunAutoplay(options, autoplay, headless, windowed, session);
  if (headless) {
    // An endless headless run is a service or someone watching: real speed, not flat out.
    if (options.frames == 0)
      options.realTime = true;
    return eng::App::RunHeadless(options);
  }
  return eng::AppWindowed::Run(options, windowed);
}
