/*
 * Tints a control's graphic to match its state. Pointer events only set two flags, and ApplyTint
 * works the colour out from those and IsInteractable on each LateUpdate. SetInteractable therefore
 * only has to store its value.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

void Selectable::Reflect(Fields& fields) {
  fields.Field("interactable", interactable);
  fields.Field("targetGraphic", targetGraphic);
  fields.Field("normalColor", normalColor);
  fields.Field("pressedColor", pressedColor);
  fields.Field("disabledColor", disabledColor);
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* graphic = targetGraphic.Get())
    return graphic;
  return Owner().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic goes back to white because ApplyTint reaches only the current target from here
  // on.
  if (Graphic* old = TargetGraphic())
    old->SetTint({1.f, 1.f, 1.f, 1.f});
  targetGraphic = graphic;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = TargetGraphic();
  if (!graphic)
    return;
  // Tested first, so a control switched off while held shows disabledColor.
  if (!IsInteractable())
    graphic->SetTint(disabledColor);
  else if (Pressed())
    graphic->SetTint(pressedColor);
  else
    graphic->SetTint(normalColor);
}

void Selectable::OnEnable() { ApplyTint(); }
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
  // Without this, a control disabled while held could come back looking pressed.
  down = over = false;
  // A switched-off control leaves its graphic as drawn by its own colour.
  if (Graphic* graphic = TargetGraphic())
    graphic->SetTint({1.f, 1.f, 1.f, 1.f});
}

void Selectable::OnPointerDown(const PointerEvent&) {
  down = true;
  // Pressed() needs both flags, so a press counts without an enter event before it.
  over = true;
}
void Selectable::OnPointerUp(const PointerEvent&) { down = false; }
void Selectable::OnPointerEnter(const PointerEvent&) { over = true; }
void Selectable::OnPointerExit(const PointerEvent&) { over = false; }

} // namespace eng::ui
