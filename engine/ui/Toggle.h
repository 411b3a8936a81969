#pragma once

#include "engine/ui/Callbacks.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Graphic;

// A switch the player flips with a tap: sound on or off, vibration, notifications.
//
// Document fields (after Selectable's):
//   "isOn"    default false.
//   "graphic" reference to the graphic shown only while on (the check mark, the knob's lit face).
class Toggle : public Selectable {
  ENG_TYPE(Toggle)
public:
  void Reflect(Fields& fields) override;
  void Awake() override;

  bool IsOn() const { return isOn; }
  // Sets the state; listeners hear of a change unless told not to (loading a saved setting).
  void SetIsOn(bool value, bool notify = true);
  // The graphic shown only while on; may be null.
  Graphic* GetGraphic() const { return graphic.Get(); }
  void SetGraphic(Graphic* shown);
  // The listeners called with the new state on every change.
  Callbacks<bool>& OnValueChanged() { return onValueChanged; }

  void OnPointerClick(const PointerEvent& event) override;

private:
  void ShowState();

  bool isOn = false;
  Ref<Graphic> graphic; // may be empty: nothing to show or hide
  Callbacks<bool> onValueChanged;
};

} // namespace eng::ui
