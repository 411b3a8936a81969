#pragma once

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

// Hands the pointer to the interface. Each frame it finds the topmost graphic under the pointer
// (among the rectangles of the last interface pass, the interface the player is looking at), then
// sends down, up and click to the nearest handler for presses on that object or above it, and
// begin drag, drag and end drag to the nearest handler for drags. A click is a down and an up on
// the same object; once a drag starts on another handler (a list scrolled from one of its buttons)
// the press is let go without a click.
//
// It runs at FrameStage::Tweens, after Update and the per-frame routines: the input step has read
// this frame's pointer by then, and what a click changes is laid out and drawn at the end of the
// same frame. The frame's pointer events are routed one by one in order, each at its own position,
// so a tap shorter than a frame still clicks and a press that came with motion goes down where it
// landed. A cancelled press (the window lost focus) is let go without a click.
class EventSystem {
public:
  // The topmost object whose graphic takes the pointer at a screen point; null over no interface.
  // Graphics on inactive objects, disabled graphics and those under a canvas group that does not
  // block raycasts are passed through.
  static GameObject* Raycast(Vec2 screen);
  // Whether the pointer is over interface that takes it (a game tap there belongs to the interface).
  static bool PointerOverInterface();
  // The object a press at a screen point would go down on (the nearest press handler from the
  // topmost graphic up); null when the press would reach no handler.
  static GameObject* PressTarget(Vec2 screen);

  // The object a press went down on, while the pointer is held and no drag took it; else null.
  static GameObject* PressedObject();
  static bool Dragging();
  // Screen pixels the pointer travels before a press becomes a drag. Zero or less means 1% of the
  // screen's shorter side, a distance that feels the same on every phone (the default).
  static float DragThreshold();
  static void SetDragThreshold(float pixels);

  // Routes this frame's pointer events; the engine calls it every frame.
  static void Process();
  // Forgets a press or drag in progress and the hovered object (tests start clean).
  static void Reset();
};

} // namespace eng::ui
