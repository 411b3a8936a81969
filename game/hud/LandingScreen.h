#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/flight/RunEndScreens.h"

namespace eng {
class GameObject;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng
class ZK_Bow;

// The end of a run while the game has no completion view: the distance pops up in the middle of
// the screen, "NEW BEST" with a fanfare when the record fell, and a tap anywhere starts the next
// try. It sits on the game window and offers itself as the run's completion screen.
class ZK_LandingScreen : public ZK_CompletionScreen {
  ENG_TYPE(ZK_LandingScreen)
public:
  // Real seconds between the landing and the moment a tap is taken, so the tap that was holding a
  // dive does not skip the payoff.
  static constexpr float TapDelay = 0.8f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  // A new run (a new bow in the scene) puts the screen away, even when the window stayed open.
  void Update() override;

  // Shows the landing: the flown distance, and "NEW BEST" when it beats the record the run
  // started with.
  void Show(bool muteHitDirt, float duration, bool moveRoadLine) override;
  // The tap to try again is being taken.
  bool WaitsForTap() const { return _waitsForTap; }
  bool ShownNewBest() const { return _newBest; }

private:
  void TryAgain();
  void PutAway();
  eng::Routine OfferTapAfter(float seconds);

  eng::Ref<eng::GameObject> _panel;  // hidden until the landing
  eng::Ref<eng::GameObject> _pop;    // the part that pops in (the panel itself when empty)
  eng::Ref<eng::ui::Text> _distance; // the big number
  eng::Ref<eng::GameObject> _newBestView;
  eng::Ref<eng::GameObject> _tapHint; // "Tap to try again", shown once a tap is taken
  eng::Ref<eng::ui::Button> _tapArea; // the whole screen while the landing shows
  eng::Ref<ZK_Bow> _run;              // the bow of the run shown; another one means a new run
  int _bestBefore = 0;                // the saved best distance when this run began
  bool _waitsForTap = false;
  bool _newBest = false;
};
