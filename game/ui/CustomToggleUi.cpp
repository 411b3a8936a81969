/*
 * Turns the toggle's value into which of two objects is active, once on enabling and then at each
 * change reported while enabled.
 */
#include "game/ui/CustomToggleUi.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"

ENG_REGISTER_COMPONENT(CustomToggleUi);

void CustomToggleUi::Reflect(eng::Fields& fields) {
  eng::ui::Toggle::Reflect(fields);
  fields.Field("Enable", Enable);
  fields.Field("Disable", Disable);
}

void CustomToggleUi::OnEnable() {
  eng::ui::Toggle::OnEnable();
  // The listener hears only later changes, so the current value is drawn here first.
  ShowState(IsOn());
  _listener = OnValueChanged().Add([this](bool on) { ShowState(on); });
}

void CustomToggleUi::OnDisable() {
  // The listener captures this and is added on each enabling, so leaving it would stack up a
  // second one.
  OnValueChanged().Remove(_listener);
  _listener = 0;
  eng::ui::Toggle::OnDisable();
}

void CustomToggleUi::SetEnable(eng::GameObject* object) { Enable = object; }
void CustomToggleUi::SetDisable(eng::GameObject* object) { Disable = object; }

void CustomToggleUi::ShowState(bool on) const {
  if (Enable)
    Enable->SetActive(on);
  if (Disable)
    Disable->SetActive(!on);
}
