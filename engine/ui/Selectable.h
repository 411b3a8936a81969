#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace eng::ui {

class Graphic;

// A control the player presses (the shared half of buttons and toggles): when it can be used, and
// its look (a tint on its graphic) while normal, held down, or unusable.
//
// Document fields:
//   "interactable"  default true.
//   "targetGraphic" reference to the graphic tinted; empty: the first graphic on this object.
//   "normalColor"   default white; "pressedColor" default #C8C8C8; "disabledColor" default
//                   #C8C8C880: tints multiplying the graphic's own colour.
class Selectable : public Component, public PointerHandler {
public:
  void Reflect(Fields& fields) override;

  // Whether the control can be used: its own flag, and no canvas group above turning it off.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  bool IsInteractable() const;
  // Held down by the pointer, which is still over it.
  bool Pressed() const { return down && over; }

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  // Look.
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Presses.
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

protected:
  // Sets the target graphic's tint for the current state.
  void ApplyTint();

private:
  bool interactable = true;
  Ref<Graphic> targetGraphic; // empty: the graphic on this object
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color pressedColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 1.f};
  Color disabledColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 128.f / 255.f};

  bool down = false; // a press went down on it and has not come up
  bool over = false; // the pointer is over it
};

} // namespace eng::ui
