#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace eng {

// One thing the primary pointer did, at the screen position where it did it.
struct PointerInput {
  // Cancel: the pointer was let go without the player lifting it where the game could see (the
  // window lost focus or was hidden); whatever the press was doing stops without taking effect.
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Move;
  Vec2 position{0.f}; // pixels from the bottom left; a cancel carries the last known position
};

// The primary pointer (the mouse, or the first finger) and the back key, as the game sees them
// this frame. The window's event pump, tests and the built-in player all feed it the same way,
// through the Inject calls; injected events take effect at the input step of the next frame.
class Input {
public:
  // Went down this frame / is down / went up (or was cancelled) this frame, at the end of the frame.
  static bool PointerPressed();
  static bool PointerHeld();
  static bool PointerReleased();
  // A press ended by a cancel this frame (also counted as released).
  static bool PointerCancelled();
  // Screen position in pixels, origin at the bottom left, y up, after the frame's last event.
  static Vec2 PointerPosition();
  // This frame's pointer events in the order they happened, each with its own position. Code
  // that must not fold a fast gesture into one sample (a press and a move in one frame, a tap
  // shorter than a frame) reads these instead of the per-frame summary above.
  static const std::vector<PointerInput>& PointerEvents();
  // The back key (Esc on desktop) was pressed this frame.
  static bool BackPressed();

  // The size of the screen in pixels (the window, or the headless default 540 x 960).
  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 size);

  // Feeding input.
  static void InjectPointerDown(Vec2 position);
  static void InjectPointerMove(Vec2 position);
  static void InjectPointerUp(Vec2 position);
  // Lets go of a held pointer whose release the game will never see; nothing when none is held.
  static void InjectPointerCancel();
  static void InjectBack();

  // Applies the queued events; the engine calls it at the input step of every frame.
  static void BeginFrame();
  // Forgets all state and queued events (tests).
  static void Reset();
};

} // namespace eng
