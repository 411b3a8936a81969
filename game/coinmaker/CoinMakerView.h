#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
namespace ui {
class Button;
class CanvasGroup;
class Text;
} // namespace ui
} // namespace eng
class ZK_CoinMakerSetSlotPanel;

// The coin maker's button on the game screen, with a badge counting the kids the player has not
// looked at yet. Hidden while the farm is locked; a tap opens the slot panel.
class ZK_CoinMakerView : public eng::Component {
  ENG_TYPE(ZK_CoinMakerView)
public:
  // Set in the environment, the panel opens by itself this long after the game screen starts.
  static constexpr const char* OpenAtStartVariable = "LONGSHOT_OPEN_COIN_MAKER";
  static constexpr float OpenAtStartSeconds = 1.f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  // Follows the farm's lock and shows the badge.
  void Start() override;

  // The button: the new kids count as seen and the panel opens.
  void ShowKidCoinIncomePanel();
  void Show();
  void Hide();
  // The badge: shown with the count while there are new kids.
  void RefreshCounter();

  bool IsShown() const;
  eng::GameObject* Badge() const;
  eng::ui::Button* Button() const { return _button.Get(); }

private:
  // Seen and tappable, or transparent and letting taps through.
  void SetShown(bool shown);
  eng::Routine OpenSoon();

  eng::Ref<eng::ui::Text> _kidCounterTitle; // its parent is the badge
  eng::Ref<ZK_CoinMakerSetSlotPanel> _kidCoinIncomePanel;
  eng::Ref<eng::ui::Button> _button;
  eng::Ref<eng::ui::CanvasGroup> _group; // its own
};
