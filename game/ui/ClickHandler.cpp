#include "game/ui/ClickHandler.h"

#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ClickHandler);

void ClickHandler::OnPointerDown(const eng::ui::PointerEvent&) { OnClickEvent.Invoke(); }
