#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

// A tap anywhere on an element, the moment the finger lands (skipping a cut scene's screen).
class ClickHandler : public eng::Component, public eng::ui::PointerHandler {
  ENG_TYPE(ClickHandler)
public:
  void OnPointerDown(const eng::ui::PointerEvent& event) override;

  // The run's touch area ("Touch Area/Area" of the game scene), under every screen over the run;
  // null outside a run.
  static ClickHandler* TouchArea();

  eng::Event<> OnClickEvent; // with no listener the tap is only swallowed
};
