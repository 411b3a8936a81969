#pragma once

#include "engine/core/Component.h"

// The phone buzzing under the player's thumb (a hit, a coin), unless they turned vibration off.
class Vibration : public eng::Component {
  ENG_TYPE(Vibration)
public:
  // Buzzes for about the given milliseconds when the saved VibroOn setting is on; returns whether
  // it did. Phones offer taps of three weights, so the length picks the weight.
  bool Vibrate(int milliseconds);
};
