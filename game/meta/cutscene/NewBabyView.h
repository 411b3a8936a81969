#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/meta/couples/RarityType.h"

#include <string>
#include <vector>

namespace eng {
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace eng
class ZK_Couple;

// The card that presents a new kid at the end of the love cut scene: its rarity's background, the
// kid's picture, what it earns an hour, and the collect button that ends the scene.
class ZK_NewBabyView : public eng::Component {
  ENG_TYPE(ZK_NewBabyView)
public:
  // The card's opening: seconds of the pop and of the collect button's fade-in, the pause between
  // them, and how dark the dimming behind the card gets.
  static constexpr float PopSeconds = 0.5f;
  static constexpr float CollectDelaySeconds = 0.25f;
  static constexpr float CollectFadeSeconds = 0.25f;
  static constexpr float BackAlpha = 0.67f;
  // Seconds of real time the "Light" behind the kid takes for one turn.
  static constexpr float LightTurnSeconds = 20.f;

  // Raised by Close, just before the card goes.
  eng::Event<> Closed;

  void Reflect(eng::Fields& fields) override;
  // Hides the card's parts until Show: collect button clear, body at scale 0, dimming clear.
  void Awake() override;

  // Dresses the card for the couple's kid: its rarity panel (with its spinning light), the hourly
  // income, and the kid's 2D figure when one exists.
  void Init(const ZK_Couple& couple);
  // The pop: dimming and body together, then the collect button.
  void Show();
  // The collect button: a click sound, Closed, and the card goes. Later calls do nothing.
  void Close();

  // The income line of a kid of this rarity without a farm: "+", the coins an hour in the compact
  // amount format, then "\1h".
  static std::string IncomeText(ZK_RarityType rarity);

  // What the card shows, for tests and the built-in player.
  eng::GameObject* Light() const { return _light.Get(); }
  eng::GameObject* RarityPanel(int index) const;
  eng::GameObject* Container() const { return _container.Get(); }
  eng::ui::CanvasGroup* CollectGroup() const { return _collectGroup.Get(); }
  const std::string& IncomeShown() const;

private:
  eng::Ref<eng::ui::Text> _income;                      // "+<coins>\1h"
  eng::Ref<eng::GameObject> _container;                 // where the 2D kid figure is made
  eng::Ref<eng::GameObject> _mainPanel;                 // the card body, popped from scale 0
  eng::Ref<eng::ui::CanvasGroup> _collectGroup;         // on the collect button; tappable once shown
  eng::Ref<eng::ui::Image> _backPanel;                  // the dimming behind the card
  std::vector<eng::Ref<eng::GameObject>> _rarityPanels; // by rarity value, Usual..Epic
  eng::Ref<eng::GameObject> _light;                     // the shown panel's "Light" child; may be empty
  bool _closed = false;
};
