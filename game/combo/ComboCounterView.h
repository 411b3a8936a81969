#pragma once

#include "engine/core/Object.h"
#include "game/combo/ComboListener.h"

#include <vector>

namespace eng {
class GameObject;
}

// The combo label over the run, "X12" in the colours of its tier: it pops in tilted to alternate
// sides on every bounce, then pulses until the shot ends, when it shakes or goes.
class ZK_ComboCounterView : public ZK_ComboListener {
  ENG_TYPE(ZK_ComboCounterView)
public:
  // The label of the loaded scene, looked up on first use; null without one.
  static ZK_ComboCounterView* Instance();

  // Shows "X<value>" on the label of the value's tier and pops it in; the view is shown too.
  void Show(int value);
  // Hides the whole view.
  void Hide();
  // Shakes the label for ever (the shot failed, the combo is at stake) and stills its sparkles.
  void StartShake();
  // Stops whatever the label is playing.
  void StartAnimation();

  // The label shown last; null before the first Show.
  eng::GameObject* CurrentLabel() const { return _current.Get(); }

  void Reflect(eng::Fields& fields) override;

protected:
  void OnComboIncreased(int value, bool quietly) override;

private:
  // The z turn of the next pop: the other side from where the label leans now.
  float NextTilt() const;
  void StopAnimations();
  void SetSparkles(eng::GameObject& label, bool on);

  // One label per ComboStep, Shout first; each has a Text child and sparkle particle children.
  std::vector<eng::Ref<eng::GameObject>> _comboTexts;
  eng::Ref<eng::GameObject> _current; // the label shown last; empty before the first Show
};
