#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"
#include "game/flight/RunEndScreens.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class GridLayoutGroup;
class RectTransform;
class Text;
} // namespace ui
} // namespace eng
class ClickHandler;
class ZK_Bow;
class ZK_CurrencyPanel;

// The screen that ends a run: the distance (and a new record), one icon per bounce of the run with
// a new-best-combo celebration, and the payout of the coins found, collected plainly or three
// times over for a skiper or a rewarded ad. Collecting starts the next try. It sits transparent in
// the game scene and offers itself as the run's completion screen.
class ZK_CompletedGameView : public ZK_CompletionScreen {
  ENG_TYPE(ZK_CompletedGameView)
public:
  // The rewarded ad's placement for the tripled payout.
  static constexpr const char* RewardPlacement = "ZK_double_coins";
  // Coin icons flown by the tripled and the plain collect.
  static constexpr int TripleCoinIcons = 20;
  static constexpr int PlainCoinIcons = 10;
  // Seconds of real time until the payout lands in the counter.
  static constexpr float PayoutDelay = 0.85f;

  // The view of the loaded scene; null without one.
  static ZK_CompletedGameView* Instance();

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  // The balances the view covered come back with the next try.
  void OnDestroy() override;

  // Opens the view (see ZK_CompletionScreen). A second call while it shows does nothing.
  void Show(bool muteHitDirt, float duration, bool moveRoadLine) override;

  // The triple-coins button: a skiper, else a rewarded ad; without the reward the plain payout.
  void GetDoubleCoins();
  // The plain-collect button.
  void Skip();
  // The next try. Also bound to the restart control offered when a rewarded ad was closed before
  // it paid.
  void RestartButtonClick();

  // Coin icons flying from spawnPos to the coin counter.
  void ShowCoinEffect(eng::Transform& spawnPos, int quantity);

  // What the view found and pays; for the built-in player and tests.
  bool Shown() const { return _shown; }
  uint64_t FoundCoins() const { return _foundCoins; }
  uint64_t Coins() const { return _coins; }
  bool IsNewRecord() const { return _isNewRecord; }
  bool IsNewBestCombo() const { return _isNewBestCombo; }
  // Both collect buttons are on screen and take a tap.
  bool ButtonsReady() const { return _buttonsReady && !_buttonClicked; }
  bool ButtonClicked() const { return _buttonClicked; }
  // Coins paid into the wallet by a collect (0 until then).
  uint64_t Paid() const { return _paid; }
  // The restart control is offered: the rewarded ad was closed before it paid.
  bool RestartOffered() const;
  eng::ui::Button* TripleButton() const;
  eng::ui::Button* CollectButton() const;
  eng::ui::Button* RestartButton() const;
  // The bounce icons laid out so far.
  int IconCount() const;
  eng::ui::GridLayoutGroup* ComboContent() const;

  // The grid spacing for a number of bounce icons: tighter as the sandwich grows.
  static eng::Vec2 SpacingFor(int icons);

private:
  eng::Routine ShowRoutine(float duration, bool muteHitDirt);
  eng::Routine IconsRoutine();
  eng::Routine WaitRealSkippable(float seconds);
  eng::Routine WatchRewardedAd(uint64_t ticket);
  eng::Routine RestartAfter(float seconds);
  void CollectThreeTimes();
  void GetCoins(bool offerRestart);
  void PlayRecordEffects();
  void Pop(eng::GameObject& object) const;
  const std::vector<eng::ResourcePath>& IconsFor(int sender) const;
  void SetButtonsInteractable(bool on);
  void PlaySound(const std::string& clip, bool fromRoot) const;

  float _showDuration = 0.5f; // seconds of real time the view fades in
  eng::Ref<eng::GameObject> _newRecord;
  eng::Ref<eng::GameObject> _newBestPanel;
  std::vector<eng::Ref<eng::ParticleSystem>> _recordEffects;
  eng::Ref<eng::ui::GridLayoutGroup> _comboContent;
  eng::Ref<eng::ui::Text> _comboQuantityView;
  eng::Ref<eng::ui::Text> _distanceView;
  eng::Ref<eng::ui::Text> _coinsQuantityView1; // the tripled payout, on the triple-coins button
  eng::Ref<eng::ui::Text> _coinsQuantityView2; // the plain payout
  // Icon templates by bounce sender, one chosen at random per bounce.
  std::vector<eng::ResourcePath> _sandwichSlimeIcons;
  std::vector<eng::ResourcePath> _sandwichBalloonIcons;
  std::vector<eng::ResourcePath> _sandwichTrainIcons;
  std::vector<eng::ResourcePath> _sandwichPortalIcons;
  std::vector<eng::ResourcePath> _sandwichBombIcons;
  std::vector<eng::ResourcePath> _sandwichMashroomIcons;
  std::vector<eng::ResourcePath> _sandwichMimikIcons;
  std::vector<eng::ResourcePath> _sandwichSateliteIcons;
  std::vector<eng::ResourcePath> _sandwichMonsterIcons;
  eng::Ref<ZK_CurrencyPanel> _currencyPanel; // the view's own balances, shown over it
  eng::ResourcePath _coinTemplate;           // one flying coin icon
  eng::AnimationCurve _coinsFlyAimationCurve = eng::AnimationCurve::EaseInOut(0.f, 1.f, 1.f, 0.f);
  eng::Ref<eng::ui::RectTransform> _coinsFlyTarget; // the coin counter the coins fly to
  eng::Ref<eng::ui::RectTransform> _coinsLayer;     // where flying coins live, filling the canvas
  eng::Ref<eng::GameObject> _adsIcon;
  eng::Ref<eng::GameObject> _skipersIcon;
  eng::Ref<ClickHandler> _clickHandler; // the view's own backdrop; the scene's touch area is heard too
  eng::Ref<eng::GameObject> _background;
  eng::Ref<eng::ui::Button> _tripleButton;
  eng::Ref<eng::ui::Button> _collectButton;
  eng::Ref<eng::ui::Button> _restartButton;              // hidden unless a rewarded ad closed before paying
  eng::Ref<eng::ui::CanvasGroup> _group;                 // the view's own, found on creation
  std::vector<eng::Ref<eng::GameObject>> _coveredPanels; // other screens' balances, hidden while shown

  bool _skipShow = false;
  int _maxArrowDistance = 0; // the record when the view woke, before this run's landing saved one
  eng::Ref<ZK_Bow> _bow;
  bool _isNewRecord = false;
  bool _isNewBestCombo = false;
  uint64_t _foundCoins = 0;
  uint64_t _coins = 0; // the payout
  uint64_t _paid = 0;
  bool _buttonClicked = false;
  bool _shown = false;
  bool _buttonsReady = false;
  bool _restarting = false;
  uint64_t _rewardTicket = 0; // the rewarded ad asked for; its outcome is taken once
  bool _rewardSettled = true;

  static inline eng::Ref<ZK_CompletedGameView> _instance;
};
