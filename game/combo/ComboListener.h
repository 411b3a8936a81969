#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class ZK_ComboCounter;

// The base of what answers the combo growing (the label, the effects, the sounds): it listens to
// the scene's counter from its first active frame for as long as both exist, hidden or not, so a
// label shown again never misses a bounce.
class ZK_ComboListener : public eng::Component {
public:
  void Start() override;

protected:
  // The combo reached `value` (2 and above); quietly: the bounce must make no sound.
  virtual void OnComboIncreased(int value, bool quietly) = 0;

private:
  eng::Ref<ZK_ComboCounter> _counter; // empty without a counter in the scene
};
