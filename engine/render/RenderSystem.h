#pragma once

#include "engine/core/Math.h"

namespace eng {

class GraphicsDevice;

// The render step of every frame: each enabled camera, render-texture cameras first and then the
// screen's by depth, gathers and draws what it sees; then the interface is drawn over the screen.
// It draws only while a graphics device is attached (the window host attaches one); headless, or
// with none, cameras and renderers still exist and simulate but nothing is drawn.
class RenderSystem {
public:
  // The device frames are drawn with, or null to draw nothing. Not owned.
  static void Attach(GraphicsDevice* device);
  static GraphicsDevice* Device();

  // Draws one frame into the screen of the given size in pixels. The engine's render step calls
  // it with the input layer's screen size; tests and benchmarks may call it directly.
  static void RenderFrame(const Vec2& screenSize);

  // What the last frame drew (statistics).
  static int CamerasDrawn();
  static int ItemsDrawn();
  static int ItemsCulled();
};

} // namespace eng
