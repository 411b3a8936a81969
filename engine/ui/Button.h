#pragma once

#include "engine/ui/Callbacks.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

// A control that does something when tapped: play, buy, close, watch an ad.
// Document fields: Selectable's; what a click does is code, added to OnClick.
class Button : public Selectable {
  ENG_TYPE(Button)
public:
  // The listeners called on every click while the button can be used.
  Callbacks<>& OnClick() { return onClick; }
  // Clicks the button from code, as a tap on it would (the built-in player, tests).
  void Click();

  void OnPointerClick(const PointerEvent& event) override;

private:
  Callbacks<> onClick;
};

} // namespace eng::ui
