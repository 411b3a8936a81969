#pragma once

#include "engine/core/Math.h"

#include <string>

struct SDL_Window;

namespace eng {

// How the window should open.
struct WindowOptions {
  std::string title; // empty: the application's title (AppInfo)
  int width = 540;   // portrait, like the phone the game was made for
  int height = 960;
  bool hidden = false; // no window on the desktop (screenshots, tests)
  bool resizable = true;
  int samples = 4;             // a pixel, for smooth edges; 1 draws plain pixels
  bool vsync = true;           // wait for the display between frames, where the driver can
  bool requireDisplay = false; // refuse SDL's offscreen and dummy drivers unless asked for by name
};

// The desktop window with its OpenGL context (3.3 core, or the newest core or compatibility
// context that offers 3.3), and the event pump that turns SDL's events into the game's input:
// the left mouse button is the finger (y flipped to point up), Esc is the back key, F11 toggles
// fullscreen, and losing focus pauses the application. Losing focus, hiding or showing the window
// cancels a held pointer, whose release the window may never see. One per process.
class Window {
public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its context current; false with the reason (no display, no GL).
  bool Open(const WindowOptions& options, std::string& error);
  bool IsOpen() const { return window != nullptr; }
  void Close();

  // Handles the queued events; false once the window was asked to close.
  bool PumpEvents();
  // Shows the frame just drawn.
  void Present();

  // Pixels the GL draws into (may differ from the window's size on high-density screens): what the
  // window really has, as of the last event pump, which also hands it to Input::SetScreenSize.
  Vec2 DrawableSize() const { return drawable; }
  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen; }
  // Whether presenting waits for the display, and the display's refresh rate (0 when unknown).
  bool VsyncActive() const { return vsyncActive; }
  int RefreshRate() const;
  // Which SDL video driver and GL context opened ("offscreen", "x11"; "4.5 core").
  const std::string& Driver() const { return driver; }
  const std::string& ContextVersion() const { return contextVersion; }
  // Samples per pixel the window's buffer was asked for and granted (0: a plain buffer).
  int Samples() const { return windowSamples; }

private:
  Vec2 ToPointer(int x, int y) const;
  void RefreshSize();

  SDL_Window* window = nullptr;
  void* context = nullptr; // SDL_GLContext
  bool fullscreen = false;
  bool vsyncActive = false;
  bool focused = true;
  int windowSamples = 0;
  Vec2 drawable{0.f};       // real drawable pixels, refreshed on every pump
  Vec2 pixelsPerPoint{1.f}; // drawable pixels per window point (2 on a high-density screen)
  std::string driver;
  std::string contextVersion;
};

} // namespace eng
