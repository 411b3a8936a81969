#pragma once

#include "engine/core/Component.h"

// The screens that take over the end of a run once they are in the game. Each offers itself when it
// wakes (eng::Services::Provide<...>(this)); with neither in the scene a landing goes to the level
// master's automatic next try.

// The second-wind offer: a fresh arrow from above the clouds after a good combo.
class ZK_SecondWindScreen : public eng::Component {
public:
  // The second wind was already taken in this scene.
  virtual bool SecondWindUsed() const = 0;
  virtual void ShowSecondWind() = 0;
};

// The run's completion view. A landing opens it with (false, 0, true); a shot monster with too short
// a hit list the same; the matching screen's skip with (true, 0, true); a closed second-wind offer
// with (false, 0.1, false). `duration` above 0 replaces the view's own fade-in time.
class ZK_CompletionScreen : public eng::Component {
public:
  virtual void Show(bool muteHitDirt, float duration, bool moveRoadLine) = 0;
};
