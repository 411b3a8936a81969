#pragma once

#include "engine/core/Component.h"

// What the first-run tutorial says about the bow. The tutorial offers itself when it wakes
// (eng::Services::Provide<ZK_BowTutorial>(this)); while no tutorial is in the scene the bow may
// always be used and no step gates a release.
class ZK_BowTutorial : public eng::Component {
public:
  // False: all bow input is ignored this frame.
  virtual bool CanUseBow() const = 0;
  // The tutorial's step (1 = the first shot).
  virtual int Step() const = 0;
  // Advances the tutorial by one step.
  virtual void NextStep() = 0;
  // The hints of the current step, shown when the finger lifts and hidden while it draws.
  virtual void ShowStepElements() = 0;
  virtual void HideStepElements() = 0;
};
