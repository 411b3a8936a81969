#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class Transform;
namespace ui {
class Button;
class RectTransform;
class Text;
} // namespace ui
} // namespace eng

// The piggy bank on the game screen: every coin maker payout flies in as a coin from its slot and
// is kept here until the player taps the bank, which empties it into the coin wallet with a burst
// of coins to the counter. No limit but the 64-bit range.
//
// The amount is never lost: it is saved (ZK_PiggyBank) whenever it changes, the first piggy bank of
// a program run takes the saved amount back, and only a long absence moves it into the offline
// pop-up (TakeAll), which empties the save in the same step.
class ZK_CoinMakerPiggyBank : public eng::Component {
  ENG_TYPE(ZK_CoinMakerPiggyBank)
public:
  // Seconds of the coin's rise from its slot and of its arc into the bank (real time).
  static constexpr float RiseSeconds = 0.35f;
  static constexpr float FlySeconds = 0.35f;
  // How many coins a collect bursts out, and how long each flies to the counter (seconds).
  static constexpr int BurstQuantity = 30;
  static constexpr float BurstFlySeconds = 0.75f;
  // How long after a collect the wallet's counter shows the coins (seconds, real time).
  static constexpr float CollectDelaySeconds = 0.85f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The bank's amount, the same as StaticCoins().
  uint64_t Coins() const { return StaticCoins(); }
  // The amount kept for the whole program run (restored from the save by the run's first bank).
  static uint64_t StaticCoins();
  // The coins flying into the bank now.
  int Flying() const { return _flying; }
  // What the bank shows: "0", or the compact amount.
  static std::string AmountText(uint64_t coins);

  // Tapping the bank: empties it into the coin wallet; nothing while it is empty.
  void GetCoins();
  // The burst of `quantity` coins out of `spawnParent` towards the coin counter.
  void ShowCoinEffect(eng::Transform& spawnParent, int quantity);

  // For the offline income.
  // Saves the amount (pause and quit); a saved amount this run has not taken back is left alone.
  static void SaveAmount();
  // Empties the bank and its save and returns what it held, the saved amount included when this
  // run has not yet taken it back.
  static uint64_t TakeAll();
  // Adds coins to the bank's amount and saves it (an offline top-up lands here at once).
  static void AddCoins(uint64_t coins);

private:
  void Listen();
  void OnCoinsAdded(int slot, uint64_t coins);
  void Refresh();
  // The coins fly beside the bank, under its parent and anchored as it is, so they share its frame
  // whatever the parent is (a canvas or a panel). Where an object's middle lies in that frame:
  eng::Vec2 PointOf(const eng::GameObject* at) const;
  // A coin of the template under the bank's parent, or null without a template.
  eng::GameObject* MakeCoin() const;
  void Bounce();
  // The run's first bank (or the offline income, whichever comes first) takes back the save.
  static void RestoreOnce();

  eng::Routine FlyIn(eng::Ref<eng::GameObject> coin, eng::Vec2 from, uint64_t coins);
  eng::Routine Burst(eng::Ref<eng::GameObject> coin, eng::Vec2 from, eng::Vec2 direction);
  eng::Routine ShakeLoop();
  eng::Routine Shake(float duration, float strength, int vibrato);

  std::vector<eng::Ref<eng::GameObject>> _slots; // the slot widgets, slot id - 1
  eng::ResourcePath _coinTemplate;               // the flying coin
  eng::Ref<eng::ui::Text> _view;                 // the amount shown on the bank
  // The burst's pop, as the completion view's: its value at 1 is the start, at 0 the popped place.
  eng::AnimationCurve _coinsFlyAimationCurve = eng::AnimationCurve::EaseInOut(0.f, 1.f, 1.f, 0.f);
  eng::Ref<eng::GameObject> _coinsFlyTarget; // the coin counter the burst flies to
  eng::Ref<eng::ui::Button> _button;         // the bank itself; a click collects
  int _flying = 0;                           // coins in the air towards the bank
  uint64_t _inFlight = 0;                    // what they carry: landed at once if the bank goes first
  eng::Ref<eng::Component> _listened;        // the farm whose payouts are heard
};
