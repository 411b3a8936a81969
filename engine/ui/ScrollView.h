#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace eng::ui {

class RectTransform;

// A window onto content bigger than itself, moved by dragging: the shop's list, the settings page.
// The content stops at its edges (it never leaves a gap inside the viewport) and, let go while
// moving, glides to a stop. Everything inside the viewport is clipped to it, for drawing and taps.
//
// Document fields:
//   "content"          reference to the RectTransform that moves; a child of the viewport.
//   "viewport"         reference to the RectTransform that clips; empty: this object's own.
//   "horizontal"       default false: drags move the content sideways.
//   "vertical"         default true: drags move the content up and down.
//   "inertia"          default true: the content keeps moving after a flick.
//   "decelerationRate" default 0.135: the share of its speed the content keeps after one second.
// Drags and glides run on real time, so a paused game's menus still scroll.
class ScrollView : public Component, public PointerHandler {
  ENG_TYPE(ScrollView)
public:
  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  RectTransform* Content() const;
  void SetContent(RectTransform* rect);
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* rect);
  bool Horizontal() const { return horizontal; }
  void SetHorizontal(bool value) { horizontal = value; }
  bool Vertical() const { return vertical; }
  void SetVertical(bool value) { vertical = value; }
  bool Inertia() const { return inertia; }
  void SetInertia(bool value) { inertia = value; }

  // Where the content is, 0..1 on each axis as of the last frame drawn: x 0 shows its left edge,
  // y 1 its top (a list starts at the top). Setting takes effect at the end of this frame.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  // Speed of a glide in the content parent's units per second; zero at rest.
  Vec2 Velocity() const { return velocity; }
  void StopMovement() { velocity = Vec2(0.f); }
  bool Dragging() const { return dragging; }

  // Drags.
  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  // Every enabled scroll view on an active object (the interface pass marks their rectangles).
  static std::vector<ScrollView*> Active();
  // Keeps the content inside the viewport, given the content's parent rectangle (its own units);
  // the interface pass calls it when it reaches the content, which it then lays out again.
  void Clamp(RectTransform& content, const Rect& parentRect);

private:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport; // empty: this object's RectTransform
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;

  Vec2 velocity{0.f};
  Vec2 dragMoved{0.f}; // movement by drags since the last LateUpdate, content parent units
  bool dragging = false;
  bool positionRequested = false;
  Vec2 requestedPosition{0.f};
  Vec2 normalized{0.f, 1.f}; // as of the last clamp
};

} // namespace eng::ui
