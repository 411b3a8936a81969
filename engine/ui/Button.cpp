/*
 * Pointer clicks and calls from code share Click(), so IsInteractable() gates both.
 */
#include "engine/ui/Button.h"

#include "engine/core/Registry.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(Button);

void Button::Click() {
  if (IsInteractable())
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

} // namespace eng::ui
