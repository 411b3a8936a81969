/*
 * Fires its event on press, not release, and finds the touch area's handler by object name.
 */
#include "game/ui/ClickHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ClickHandler);

void ClickHandler::OnPointerDown(const eng::ui::PointerEvent&) { OnClickEvent.Invoke(); }

ClickHandler* ClickHandler::TouchArea() {
  eng::GameObject* touch = eng::Engine::Find("Touch Area");
  // A missing object, child or handler gives null, so callers must check.
  eng::Transform* area = touch ? touch->GetTransform().Find("Area") : nullptr;
  return area ? area->Owner().GetComponent<ClickHandler>() : nullptr;
}
