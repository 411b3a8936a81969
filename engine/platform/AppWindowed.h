#pragma once

#include "engine/platform/App.h"
#include "engine/platform/Window.h"

#include <string>

namespace eng {

// What a windowed run adds to the application's options.
struct WindowedOptions {
  WindowOptions window;
  // With a file: render AppOptions::frames frames (at least 1) on the virtual clock, write the
  // last one there as a PNG and stop. The window is hidden, and without a desktop SDL's offscreen
  // driver (Mesa's llvmpipe through EGL) is used.
  std::string screenshotFile;
};

// The application loop in a window: the game's frames paced to the wall clock (vsync, or a
// limiter at Time::TargetFrameRate() where vsync does not hold the pace), drawn by the renderer
// and shown; input from the window's events; the same orderly quit as the headless loop.
class AppWindowed {
public:
  // Returns the process exit code: 0 after a normal quit or a written screenshot, non-zero with a
  // logged reason when there is no display or no OpenGL, the first scene does not load, the
  // screenshot cannot be written, or a file met later was broken (the error screen then shows
  // until the window is closed, or until the last frame of a screenshot run).
  static int Run(const AppOptions& options, const WindowedOptions& windowed,
                 const App::FrameCallback& afterFrame = {});
};

} // namespace eng
