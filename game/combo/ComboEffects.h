#pragma once

#include "engine/core/Object.h"
#include "game/combo/ComboListener.h"

#include <vector>

namespace eng {
class ParticleSystem;
}

// The burst behind the combo label once the combo reaches a real tier: static sparks, flames, gold
// and diamond glitter, replayed on every bounce.
class ZK_ComboEffects : public ZK_ComboListener {
  ENG_TYPE(ZK_ComboEffects)
public:
  void Reflect(eng::Fields& fields) override;

  // Plays the burst of the value's tier; nothing below the static tier.
  void Play(int value);

protected:
  void OnComboIncreased(int value, bool quietly) override;

private:
  // One burst per ComboStep from Static on (Static, Fire, Gold, Diamond); a shorter list leaves
  // the higher tiers without one.
  std::vector<eng::Ref<eng::ParticleSystem>> _effects;
};
