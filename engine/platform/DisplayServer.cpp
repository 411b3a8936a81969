#include "engine/platform/DisplayServer.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <epoxy/egl.h>

#include <cstring>

#ifdef LONGSHOT_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace eng::display_server {

namespace {

bool lost = false;

#ifdef LONGSHOT_HAVE_X11
bool X11Of(SDL_Window* window, ::Display*& display, ::Window& handle) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  display = info.info.x11.display;
  handle = info.info.x11.window;
  return display != nullptr;
}

// Xlib's default ends the process with exit(1) the moment the connection breaks, from inside
// whatever call noticed it, so no quit step would run. Returning lets Xlib mark the display dead
// and go on answering every later call with nothing.
int OnConnectionError(::Display*) { return 0; }
void OnConnectionLost(::Display*, void*) {
  if (!lost)
    Log::Info("the connection to the X server was lost (the window was killed); quitting");
  lost = true;
}
#endif

} // namespace

bool RealSize(SDL_Window* window, int& width, int& height) {
  if (lost)
    return false;
#ifdef LONGSHOT_HAVE_X11
  ::Display* display = nullptr;
  ::Window handle = 0;
  if (X11Of(window, display, handle)) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, handle, &attributes) == 0 || lost)
      return false;
    width = attributes.width;
    height = attributes.height;
    return true;
  }
#endif
  // The offscreen driver draws into an EGL surface that keeps the size it was made with.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") == 0) {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint w = 0, h = 0;
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE ||
        !eglQuerySurface(display, surface, EGL_WIDTH, &w) ||
        !eglQuerySurface(display, surface, EGL_HEIGHT, &h))
      return false;
    width = w;
    height = h;
    return true;
  }
  return false;
}

void WatchConnection([[maybe_unused]] SDL_Window* window) {
#ifdef LONGSHOT_HAVE_X11
  ::Display* display = nullptr;
  ::Window handle = 0;
  if (!X11Of(window, display, handle))
    return;
  XSetIOErrorHandler(OnConnectionError);
  XSetIOErrorExitHandler(display, OnConnectionLost, nullptr);
#endif
}

bool ConnectionLost() { return lost; }

} // namespace eng::display_server
