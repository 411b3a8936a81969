/*
 * Holds an on/off state and shows or hides a graphic to match; clicks go through SetIsOn, which
 * updates the graphic before it calls the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(Toggle);

void Toggle::Reflect(Fields& fields) {
  Selectable::Reflect(fields);
  fields.Field("isOn", isOn);
  fields.Field("graphic", graphic);
}

// Reflect only fills in the fields, so the starting state reaches the graphic here.
void Toggle::Awake() { ShowState(); }

void Toggle::SetIsOn(bool value, bool notify) {
  if (isOn == value)
    return;
  isOn = value;
  ShowState();
  if (notify)
    onValueChanged.Invoke(isOn);
}

void Toggle::SetGraphic(Graphic* shown) {
  graphic = shown;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable())
    SetIsOn(!isOn);
}

void Toggle::ShowState() {
  if (Graphic* shown = graphic.Get())
    shown->SetEnabled(isOn);
}

} // namespace eng::ui
