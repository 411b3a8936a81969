#pragma once

#include "engine/core/Object.h"
#include "game/ui/WindowBase.h"

namespace eng {
class GameObject;
namespace ui {
class Button;
class Text;
class Toggle;
} // namespace ui
} // namespace eng

// The settings window: the control direction, sound and vibration switches, and the way home.
class ZK_WindowSettings : public ZK_WindowBase {
  ENG_TYPE(ZK_WindowSettings)
public:
  void Reflect(eng::Fields& fields) override;
  // Shows the stored choices, then listens to the switches.
  void Awake() override;

  // The switches and the home button.
  void OnClickToggleControl();
  void OnClickSound();
  void OnClickVibro();
  void OnClickHome();
  // Asks the store for the kept purchases (no ads, the membership) and gives back what the save
  // lacks; the button's caption says how it went.
  void OnClickRestore();

private:
  eng::Ref<eng::GameObject> _root;
  eng::Ref<eng::ui::Button> _homeButton;
  eng::Ref<eng::ui::Text> _ver; // the version label; its text is authored on the template
  eng::Ref<eng::ui::Toggle> _toggleControl;
  eng::Ref<eng::ui::Toggle> _toggleSound;
  eng::Ref<eng::ui::Toggle> _toggleVibro;
  eng::Ref<eng::ui::Button> _restoreButton;
};
