#pragma once

#include "engine/core/Math.h"

namespace eng {

// The primary pointer (the mouse, or the first finger) and the back key, as the game sees them
// this frame. The window's event pump, tests and the built-in player all feed it the same way,
// through the Inject calls; injected events take effect at the input step of the next frame.
class Input {
public:
  // Went down this frame / is down / went up this frame.
  static bool PointerPressed();
  static bool PointerHeld();
  static bool PointerReleased();
  // Screen position in pixels, origin at the bottom left, y up.
  static Vec2 PointerPosition();
  // The back key (Esc on desktop) was pressed this frame.
  static bool BackPressed();

  // The size of the screen in pixels (the window, or the headless default 540 x 960).
  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 size);

  // Feeding input.
  static void InjectPointerDown(Vec2 position);
  static void InjectPointerMove(Vec2 position);
  static void InjectPointerUp(Vec2 position);
  static void InjectBack();

  // Applies the queued events; the engine calls it at the input step of every frame.
  static void BeginFrame();
  // Forgets all state and queued events (tests).
  static void Reset();
};

} // namespace eng
