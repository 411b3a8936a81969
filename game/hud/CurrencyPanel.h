#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <string_view>

namespace eng {
class GameObject;
namespace ui {
class Text;
}
} // namespace eng

// The coins and skipers balances on a screen, with the button that opens the shop. The counters
// poll the wallets rather than listen to them, so a change made by any screen shows within one
// refresh, and a counter pulses when its number changes.
class ZK_CurrencyPanel : public eng::Component {
  ENG_TYPE(ZK_CurrencyPanel)
public:
  // Seconds of game time between two readings of a balance.
  static constexpr float RefreshSeconds = 0.3f;
  // A pulse grows a counter to this many times its size and back, each half this long.
  static constexpr float PulseScale = 1.1f;
  static constexpr float PulseHalfSeconds = 0.15f;
  // The analytics event of a shop opened from the panel, and the shop window's class.
  static constexpr std::string_view ShopOpenedEvent = "ZK_shop_opened";
  static constexpr std::string_view ShopWindow = "ZK_WindowShop";

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The skipers counter: shown and refreshed, or stopped and hidden (screens where they are of no
  // use).
  void ShowSkipersView();
  void HideSkipersView();
  // The shop button: reported, and the shop shown when the game has one.
  void OpenShop();

  eng::ui::Text* CoinsText() const { return _coinsViewText.Get(); }
  eng::ui::Text* SkipersText() const { return _skipersViewText.Get(); }

private:
  // One counter's refresh: read, pulse on a change, write the text, wait, for as long as it runs.
  enum class Counter { Coins, Skipers };
  // Keeps one counter's text in step with its wallet, pulsing it when the balance changed.
  eng::Routine Refresh(Counter counter);
  void Pulse(eng::GameObject& view, const eng::Vec3& restScale, eng::TweenHandle& pulse);

  bool _showReceivingCurrency = true; // pulse the counters when they change
  eng::Ref<eng::GameObject> _coinsView;
  eng::Ref<eng::GameObject> _skipersView;
  eng::Ref<eng::GameObject> _shopButton;    // may be empty on screens without a shop
  eng::Ref<eng::ui::Text> _coinsViewText;   // found under _coinsView on creation
  eng::Ref<eng::ui::Text> _skipersViewText; // found under _skipersView on creation
  eng::RoutineId _coinsRefresh;             // empty while not running
  eng::RoutineId _skipersRefresh;           // empty while not running
  eng::TweenHandle _coinsPulse;
  eng::TweenHandle _skipersPulse;
  eng::Vec3 _coinsRestScale{1.f}; // the counters' sizes as authored, taken before any pulse
  eng::Vec3 _skipersRestScale{1.f};
  bool _skipersShown = true; // HideSkipersView keeps the counter hidden across a re-show
};
