#pragma once

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

// One moment of the pointer as the interface hands it to a handler. Positions are screen pixels,
// origin bottom left, y up.
struct PointerEvent {
  Vec2 position{0.f};
  Vec2 pressPosition{0.f};   // where the pointer went down
  Vec2 delta{0.f};           // movement since the last drag event
  GameObject* hit = nullptr; // the object whose graphic is under the pointer; may be null
};

// Something on the interface that reacts to the pointer: a button, a toggle, a scroll view, or a
// game component that wants taps. A component takes events by deriving from this beside Component;
// an event goes to the nearest object, from the one hit up through its parents, with an enabled
// handler that takes that kind of event, and to every such handler on that object.
class PointerHandler {
public:
  virtual ~PointerHandler() = default;

  // Kinds of events taken: presses (down, up, click, enter, exit) and drags. A scroll view takes
  // drags but not presses, so a button inside it still gets its click until a drag starts.
  virtual bool HandlesPress() const { return true; }
  virtual bool HandlesDrag() const { return false; }

  // Presses. A click is a down and an up on the same object with no drag taking over between.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // The pointer came over or left the object (a mouse hovering, a held finger sliding off).
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

  // Drags, once the pointer moved farther than the drag threshold from where it went down.
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

} // namespace eng::ui
