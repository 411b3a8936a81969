#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object steadily: coins spinning, a loading wheel, a sun's rays.
class Rotator : public eng::Component {
  ENG_TYPE(Rotator)
public:
  void Reflect(eng::Fields& fields) override;
  void Update() override;

  // Tuning from code.
  void SetAxis(const eng::Vec3& degreesPerSecond) { _axis = degreesPerSecond; }
  void SetUnscaled(bool unscaled) { _unscaled = unscaled; }

private:
  eng::Vec3 _axis{0.f, 0.f, 90.f}; // degrees per second about each axis
  bool _unscaled = false;          // keeps turning while the game is paused (menus)
};
