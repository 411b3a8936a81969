#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace eng {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Text;
} // namespace ui
} // namespace eng
class ZK_OfflineCoinMakerFarm;

// The pop-up that pays what the coin maker earned while the player was away: taken as it is, or
// doubled for one skiper or a rewarded ad. Hidden (alpha 0, no input) until the offline income
// announces an amount; an amount a kill cut short is shown again at the next start.
class ZK_OfflineCoinMakerView : public eng::Component {
  ENG_TYPE(ZK_OfflineCoinMakerView)
public:
  // The rewarded ad's placement for the double.
  static constexpr const char* DoublePlacement = "ZK_double_offline_coins";
  // Seconds of one turn of the light behind the coins (real time).
  static constexpr float LightTurnSeconds = 20.f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;

  // Opens the pop-up with the amount to pay.
  void Show(uint64_t amount);
  // Pays the amount once and closes.
  void OkButtonClick();
  // Pays twice the amount for a skiper, else for a rewarded ad (once when the ad fails).
  void GetDoubleCoins();

  // The amount on show; 0 while closed.
  uint64_t Income() const { return _income; }
  bool IsShown() const { return _shown; }

private:
  void Listen();
  // Shows what the save says is still to pay, unless already on show.
  void ShowPending();
  void Pay(uint64_t coins, const char* clip);
  void SetOpen(bool open);

  eng::Ref<eng::ui::Text> _incomeView;    // "+" and the compact amount
  eng::Ref<eng::GameObject> _light;       // spins behind the coins
  eng::Ref<eng::GameObject> _adsIcon;     // price mark of the double: an ad
  eng::Ref<eng::GameObject> _skipersIcon; // price mark of the double: a skiper
  eng::Ref<eng::ui::Button> _okButton;
  eng::Ref<eng::ui::Button> _doubleButton;
  eng::Ref<ZK_OfflineCoinMakerFarm> _offlineIncome; // found in the scene
  uint64_t _income = 0;
  bool _shown = false;
  // Counts every opening and closing, so an ad that ends after the amount was paid pays nothing.
  uint64_t _showing = 0;
};
