#pragma once

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

// A part of the interface handled as one: a window fading in, a panel that must not take taps
// while it slides away.
//
// Document fields:
//   "alpha"              0..1, default 1: multiplies the opacity of everything below it.
//   "interactable"       default true: false turns off every button and toggle below it (they
//                        still block taps, so nothing behind them gets one).
//   "blocksRaycasts"     default true: false lets taps pass through everything below it to what
//                        is behind.
//   "ignoreParentGroups" default false: true starts afresh instead of combining with the groups
//                        above it.
class CanvasGroup : public Component {
  ENG_TYPE(CanvasGroup)
public:
  void Reflect(Fields& fields) override;

  float Alpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value; }
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

  // Whether the groups on an object and above it let its controls be used.
  static bool AllowsInteraction(const GameObject& object);

private:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

} // namespace eng::ui
