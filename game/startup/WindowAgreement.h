#pragma once

#include "engine/core/Object.h"
#include "game/ui/WindowBase.h"

#include <functional>

namespace eng::ui {
class Button;
}

// The agreement as a window over another screen: OK runs what the caller asked for and closes; the
// two links show the privacy policy.
class ZK_WindowAgreement : public ZK_WindowBase {
  ENG_TYPE(ZK_WindowAgreement)
public:
  void Reflect(eng::Fields& fields) override;
  void Awake() override;

  // What OK does; replaces the previous callback.
  void Init(std::function<void()> onClick);
  // Runs the callback (a throw is logged, not passed on: the window must still close), then closes.
  void OnClick();
  // Both links lead to the privacy policy, as on the agreement screen.
  void OnClickPP();
  void OnClickUA();

private:
  eng::Ref<eng::ui::Button> _okButton; // may be empty: the window is then closed from code
  eng::Ref<eng::ui::Button> _privacyButton;
  eng::Ref<eng::ui::Button> _termsButton;
  std::function<void()> _onClick; // may be empty: OK only closes
};
