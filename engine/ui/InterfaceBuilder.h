#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Affine.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace eng {
class GameObject;
}

namespace eng::ui {

class Graphic;

// The interface pass: every frame it lays out each canvas (rectangles, layout groups, scroll
// views), then fills the frame's interface draw list (eng::DrawList::Interface()) canvas by canvas
// in sorting order, and records the graphics the pointer can hit for the next frame's taps.
//
// It runs once a frame at FrameStage::FrameEnd, which runs headless too, so tests, benchmarks and
// the built-in player see the list the screen would. The renderer draws the list at the next
// frame's FrameStage::Render, so the screen shows the interface as the previous frame left it (one
// frame behind the game, 17 ms at 60 frames a second); taps are tested against the rectangles of
// the last pass. A renderer that wants this frame's list instead
// calls BuildFrame() before reading it; FrameEnd then has nothing left to do.
class InterfaceBuilder {
public:
  // One graphic the pointer can hit, as drawn in the last pass.
  struct RaycastTarget {
    Ref<GameObject> object;
    Ref<Graphic> graphic;
    Affine toLocal; // screen pixels to the graphic's own units
    Rect rect;      // the graphic's rectangle in its own units
    Rect clip;      // screen pixels; hits outside it (a scrolled-away row) do not count
  };

  // Lays out and draws every canvas, unless that already happened this frame.
  static void BuildFrame();
  // Lays out and draws every canvas now (code that changed the interface outside a frame).
  static void Rebuild();

  // Whether a headless pass fills the draw list; true unless told. Only a renderer draws the list,
  // but tests read it headless; a headless session nobody reads it in (the built-in player) turns
  // this off, and its passes still lay out every rectangle and record what the pointer can hit.
  // With a window the list is always filled.
  static void SetHeadlessDrawing(bool draw);

  // The graphics the pointer can hit, in drawing order (the last drawn is on top).
  static const std::vector<RaycastTarget>& RaycastTargets();
  // How many passes have run; each pass has its own number.
  static uint64_t PassCount();

private:
  class CanvasPass; // lays out and draws one canvas
};

} // namespace eng::ui
