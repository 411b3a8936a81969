#include "engine/platform/AppWindowed.h"

#include "engine/platform/AnalyticsBackends.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenFade.h"
#include "engine/ui/ErrorScreen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace eng {

namespace {

int TargetRate() { return Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60; }

// Says why on the terminal as well as in the log: a player who starts the game from a shell with
// no display should not have to read a log file to learn why nothing opened.
int Refuse(const std::string& reason) {
  Log::Error("{}", reason);
  std::fprintf(stderr, "%s: %s\n", AppInfo::Get().name.c_str(), reason.c_str());
  return 2;
}

} // namespace

int AppWindowed::Run(const AppOptions& options, const WindowedOptions& windowed,
                     const App::FrameCallback& afterFrame) {
  const bool screenshot = !windowed.screenshotFile.empty();
  if (!App::Prepare(options))
    return 1;
  App::InstallSignalHandlers();

  WindowOptions windowOptions = windowed.window;
  if (screenshot) {
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    // No desktop: draw offscreen instead of failing (SDL would otherwise try X11 first and fail).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
  } else {
    windowOptions.requireDisplay = true;
  }
  Window window;
  std::string error;
  if (!window.Open(windowOptions, error))
    return Refuse(error);
  GraphicsDevice device;
  if (!device.Initialise(error))
    return Refuse("the renderer cannot start: " + error);
  device.SetScreenSamples(windowOptions.samples);
  Log::Info("drawing with {}", device.Description());
  RenderSystem::Attach(&device);
  Engine::SetHeadless(false);

  int code = 0;
  if (!Engine::LoadSceneNow(options.firstScene)) {
    code = 1;
  } else {
    const int lastFrame = screenshot ? std::max(1, options.frames) : options.frames;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last;
    int frame = 0;
    ScreenFade fade;
    int scenesLoaded = Engine::SceneLoadCount();
    bool broken = false; // the error screen is up: the game stopped and only it is drawn
    for (; lastFrame == 0 || frame < lastFrame; ++frame) {
      if (Engine::QuitRequested() || !window.PumpEvents())
        break;
      Input::SetScreenSize(window.DrawableSize());
      const int rate = TargetRate();
      double step = 1.0 / rate;
      if (screenshot) {
        // Exact frames, so a screenshot of frame N shows the same moment every time.
        Engine::Step(step);
      } else {
        const auto now = Clock::now();
        step = std::chrono::duration<double>(now - last).count();
        Engine::Step(step);
        last = now;
      }
      const Vec2 size = window.DrawableSize();
      const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
      // On the host's clock, not the game's: the wall clock in play, the exact step of a screenshot
      // run (so a screenshot of frame N is the same every time), never the paused or slowed time.
      fade.Draw(step, width, height);
      // A scene replaced at the end of this frame, or a game stopped by a broken file, leaves its
      // last frame in the back buffer, not yet shown: the next screen fades in over it.
      const bool brokenNow = !broken && App::StoppedByBrokenContent();
      if (Engine::SceneLoadCount() != scenesLoaded || brokenNow) {
        scenesLoaded = Engine::SceneLoadCount();
        fade.Capture(width, height);
      }
      if (brokenNow) {
        // A player in a window gets a screen that says what broke instead of a window that vanishes.
        code = 1;
        broken = true;
        ui::ErrorScreen::Show(Loader::FirstBroken(), Loader::FirstBrokenReason());
        Log::Info("showing the error screen until the window is closed");
      }
      if (screenshot && frame + 1 == lastFrame) {
        auto image = device.ReadScreen(width, height);
        if (!image->SavePng(windowed.screenshotFile)) {
          code = Refuse("cannot write the screenshot " + windowed.screenshotFile);
        } else {
          Log::Info("screenshot of frame {} written to {}", lastFrame, windowed.screenshotFile);
        }
      }
      window.Present();
      if (!broken && afterFrame && !afterFrame()) {
        ++frame;
        break;
      }
      // Vsync holds the pace when the display runs at the target rate; a limiter does otherwise.
      const int refresh = window.RefreshRate();
      const bool limiter = !screenshot && (!window.VsyncActive() || (refresh > 0 && rate < refresh - 1));
      if (limiter) {
        deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const auto now = Clock::now();
        if (deadline < now - std::chrono::milliseconds(100))
          deadline = now; // after a stall, start pacing afresh instead of racing to catch up
        std::this_thread::sleep_until(deadline);
      }
    }
    Log::Info("quit after {} frames", frame);
  }
  Engine::Quit();
  PreferenceStore::Save();
  EventLogBackend::WaitForChecks();
  RenderSystem::Attach(nullptr);
  Engine::SetHeadless(true);
  return code;
}

} // namespace eng
