#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

#include <functional>

// A tap anywhere on an element, the moment the finger lands (skipping a cut scene's screen).
class ClickHandler : public eng::Component, public eng::ui::PointerHandler {
  ENG_TYPE(ClickHandler)
public:
  void OnPointerDown(const eng::ui::PointerEvent& event) override;

  std::function<void()> OnClickEvent; // may be empty: the tap is only swallowed
};
