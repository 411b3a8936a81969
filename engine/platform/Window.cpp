#include "engine/platform/Window.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DisplayServer.h"
#include "engine/platform/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace eng {

namespace {

struct ContextTry {
  int major;
  int minor;
  int profile;
  const char* name;
};

// 3.3 core is what the shaders are written for. Some drivers hand out only their newest core
// version when asked for a core profile, and some offer 3.3 only as compatibility; Mesa's software
// renderer (llvmpipe, offscreen through EGL) takes the first one and gives 4.5 core.
constexpr ContextTry Tries[] = {{3, 3, SDL_GL_CONTEXT_PROFILE_CORE, "3.3 core"},
                                {4, 5, SDL_GL_CONTEXT_PROFILE_CORE, "4.5 core"},
                                {3, 3, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, "3.3 compatibility"}};

} // namespace

Window::Window() = default;
Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return false;
  }
  driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // Without a desktop SDL falls back to drawing offscreen; for play that is no window at all.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (options.requireDisplay && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display to open a window on (SDL found only its " + driver +
            " driver; set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }

  // One extra hold on the GL library keeps the driver loaded for the process's life: closing and
  // opening windows (tests) then does not reload Mesa each time, and memory reports can still name
  // the driver's own allocations at exit.
  static const bool libraryHeld [[maybe_unused]] = SDL_GL_LoadLibrary(nullptr) == 0;

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden)
    flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable)
    flags |= SDL_WINDOW_RESIZABLE;
  const std::string& title = options.title.empty() ? AppInfo::Get().title : options.title;
  std::string failures;
  // Several samples a pixel where the driver offers them, so edges are not stair-stepped; a driver
  // that refuses gets a plain context, and the renderer multisamples a buffer of its own instead.
  // SDL's offscreen driver grants the request and reports four samples, yet its buffer draws the
  // edges of one, so it is not asked there.
  const bool offscreen = driver == "offscreen" || driver == "dummy";
  const std::vector<int> sampleTries =
      offscreen || options.samples <= 1 ? std::vector<int>{0} : std::vector<int>{options.samples, 0};
  for (const ContextTry& attempt : Tries) {
    for (const int samples : sampleTries) {
      SDL_GL_ResetAttributes();
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, attempt.major);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.minor);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
      window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
      if (!window) {
        failures += std::string(attempt.name) + ": " + SDL_GetError() + "; ";
        continue;
      }
      context = SDL_GL_CreateContext(window);
      if (context) {
        contextVersion = attempt.name;
        windowSamples = samples;
        break;
      }
      failures += std::string(attempt.name) + (samples ? " multisampled" : "") + ": " + SDL_GetError() + "; ";
      SDL_DestroyWindow(window);
      window = nullptr;
    }
    if (context)
      break;
  }
  if (!window) {
    error = "no OpenGL 3.3 context on the " + driver + " driver (" + failures + ")";
    return false;
  }
  SDL_GL_MakeCurrent(window, context);
  vsyncActive = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync)
    SDL_GL_SetSwapInterval(0);
  display_server::WatchConnection(window);
  RefreshSize();
  Log::Info("window open on the {} driver with an OpenGL {} context{}", driver, contextVersion,
            windowSamples > 0 ? ", multisampled" : "");
  return true;
}

void Window::Close() {
  if (display_server::ConnectionLost()) {
    // Every call would wait on a server that is gone; the process is on its way out anyway.
    context = nullptr;
    window = nullptr;
    return;
  }
  if (context) {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    context = nullptr;
  }
  // The video subsystem stays up with the GL library held in Open: quitting it would orphan the
  // driver state SDL keeps for that library.
  if (window) {
    SDL_DestroyWindow(window);
    window = nullptr;
  }
}

void Window::RefreshSize() {
  if (!window || display_server::ConnectionLost())
    return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(window, &pointsW, &pointsH);
  // SDL's sizes are pixels and points of the same asked-for size, so their ratio stays right even
  // when the size itself is not.
  pixelsPerPoint = {static_cast<float>(w) / static_cast<float>(std::max(1, pointsW)),
                    static_cast<float>(h) / static_cast<float>(std::max(1, pointsH))};
  // SDL reports the size it asked for: a full-screen request that nothing carries out (an X
  // server without a window manager) leaves it at the screen's size while the window keeps its own.
  int realW = 0, realH = 0;
  if (display_server::RealSize(window, realW, realH) && realW > 0 && realH > 0) {
    w = realW;
    h = realH;
  }
  drawable = {static_cast<float>(w), static_cast<float>(h)};
  Input::SetScreenSize(drawable);
}

Vec2 Window::ToPointer(int x, int y) const {
  // SDL counts window points from the top left; the game counts drawable pixels from the bottom left.
  return {static_cast<float>(x) * pixelsPerPoint.x, drawable.y - static_cast<float>(y) * pixelsPerPoint.y};
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0)
    return 0;
  return mode.refresh_rate;
}

void Window::ToggleFullscreen() {
  if (!window)
    return;
  fullscreen = !fullscreen;
  SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  RefreshSize();
}

bool Window::PumpEvents() {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
    case SDL_QUIT:
      open = false;
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat)
        break;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
        Input::InjectBack();
      else if (event.key.keysym.sym == SDLK_F11)
        ToggleFullscreen();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        Input::InjectPointerDown(ToPointer(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        Input::InjectPointerUp(ToPointer(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      Input::InjectPointerMove(ToPointer(event.motion.x, event.motion.y));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        RefreshSize();
        break;
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MINIMIZED:
        // The button may come up while the window cannot see it; a held press would stay held.
        Input::InjectPointerCancel();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        Input::InjectPointerCancel();
        if (focused) {
          focused = false;
          Engine::NotifyPause(true);
        }
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!focused) {
          focused = true;
          Engine::NotifyPause(false);
        }
        break;
      case SDL_WINDOWEVENT_CLOSE:
        open = false;
        break;
      }
      break;
    }
  }
  // The X server dropped the window (an xkill, the server going): quit like a close.
  if (display_server::ConnectionLost())
    return false;
  RefreshSize();
  return open;
}

void Window::Present() {
  if (window && !display_server::ConnectionLost())
    SDL_GL_SwapWindow(window);
}

} // namespace eng
