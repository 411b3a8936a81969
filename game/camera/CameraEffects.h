#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ParticleSystem;
} // namespace eng

// The screen-space bursts that play in front of the run camera: the slime splash over the view and
// the rain of gold coins.
class ZK_CameraEffects : public eng::Component {
  ENG_TYPE(ZK_CameraEffects)
public:
  void Reflect(eng::Fields& fields) override;

  // Each plays its particle system; nothing when it is not set.
  void ShowSlimeDropEffect();
  void ShowGoldCoinShower();

private:
  eng::Ref<eng::ParticleSystem> _slimeDropEffect; // may be empty
  eng::Ref<eng::ParticleSystem> _goldCoinShower;  // may be empty
};
