/*
 * Shows the combo count on one label out of a list and animates the whole view around it. A rising
 * combo arrives through OnComboIncreased and goes to Show, which swaps the label, tilts the view
 * and starts a pop that hands over to an endless pulse. StartShake replaces that pulse with an
 * endless shake. The tweens are tied to the owner object, so StopAnimations can end them by that
 * one target, and it has to run before new ones start.
 */
#include "game/combo/ComboCounterView.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboCounter.h"

#include <cmath>
#include <string>

ENG_REGISTER_COMPONENT(ZK_ComboCounterView);

namespace {
// The pop: up past full size and back, then the same pulse for as long as the label shows.
constexpr float PulseScale = 1.3f;
constexpr float PulseHalf = 0.5f; // seconds each way
// The shake of a combo at stake.
constexpr float ShakeSeconds = 1.f;
constexpr float ShakeDegrees = 8.f;
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 90.f;

// A whole number of degrees in [first, last].
float WholeDegrees(int first, int last) { return static_cast<float>(eng::Random::Range(first, last + 1)); }
} // namespace

ZK_ComboCounterView* ZK_ComboCounterView::Instance() {
  static eng::Ref<ZK_ComboCounterView> instance;
  if (!instance)
    instance = eng::Engine::FindObjectOfType<ZK_ComboCounterView>();
  return instance.Get();
}

void ZK_ComboCounterView::Reflect(eng::Fields& fields) { fields.Field("_comboTexts", _comboTexts); }

// The quiet flag concerns sound alone, so the label pops either way.
void ZK_ComboCounterView::OnComboIncreased(int value, bool) { Show(value); }

void ZK_ComboCounterView::Show(int value) {
  Owner().SetActive(true);
  if (_current)
    _current->SetActive(false);
  // A negative step would become a huge size_t and fail the size check below, leaving no current
  // label, as does a step past the end of the list.
  const auto step = static_cast<size_t>(ZK_ComboCounter::ConvertQuantityToComboStep(value));
  _current = step < _comboTexts.size() ? _comboTexts[step] : eng::Ref<eng::GameObject>();
  if (_current) {
    if (auto* text = _current->GetComponentInChildren<eng::ui::Text>(true))
      text->SetText("X" + std::to_string(value));
    _current->SetActive(true);
    SetSparkles(*_current, true);
  }

  eng::Transform& view = GetTransform();
  view.SetLocalScale(eng::Vec3(0.f));
  view.SetLocalEulerAngles({0.f, 0.f, NextTilt()});
  // Ended before the new sequence exists, since a kill by target afterwards would take the new pop
  // with it.
  StopAnimations();
  eng::Ref<eng::GameObject> self = &Owner();
  // Real time throughout: the label keeps popping through slow motion and the pause.
  eng::Sequence::Create()
      .Append(eng::Tween::Scale(view, PulseScale, PulseHalf))
      .Append(eng::Tween::Scale(view, 1.f, PulseHalf))
      .SetClock(eng::TweenClock::Real)
      .SetTarget(&Owner())
      .OnComplete([self] {
        if (!self)
          return;
        eng::Transform& pulsing = self->GetTransform();
        // The first pop grows from zero; this second sequence repeats only the swing between 1 and
        // 1.3.
        eng::Sequence::Create()
            .Append(eng::Tween::Scale(pulsing, PulseScale, PulseHalf))
            .Append(eng::Tween::Scale(pulsing, 1.f, PulseHalf))
            .SetLoops(-1)
            .SetClock(eng::TweenClock::Real)
            .SetTarget(self.Get());
      });
}

// Brings the current z angle into the range 0 to 360 and picks the opposite side: -13 reads as 347
// and gives 10 to 14, while 12 gives -15 to -11. An upright view leaves the side to chance.
float ZK_ComboCounterView::NextTilt() const {
  float lean = std::fmod(GetTransform().LocalEulerAngles().z, 360.f);
  if (lean < 0.f)
    lean += 360.f;
  bool left;
  if (lean > 0.f && lean < 180.f)
    left = true;
  else if (lean >= 180.f)
    left = false;
  else
    left = eng::Random::Value() >= 0.5f;
  return left ? WholeDegrees(-15, -11) : WholeDegrees(10, 14);
}

void ZK_ComboCounterView::Hide() { Owner().SetActive(false); }

void ZK_ComboCounterView::StartShake() {
  StopAnimations();
  eng::Tween::ShakeRotation(GetTransform(), ShakeSeconds, {0.f, 0.f, ShakeDegrees}, ShakeVibrato,
                            ShakeRandomness, true)
      .SetLoops(-1)
      .SetClock(eng::TweenClock::Real)
      .SetTarget(&Owner());
  if (_current)
    SetSparkles(*_current, false);
}

void ZK_ComboCounterView::StartAnimation() { StopAnimations(); }

void ZK_ComboCounterView::StopAnimations() { eng::Tween::KillTarget(Owner()); }

void ZK_ComboCounterView::SetSparkles(eng::GameObject& label, bool on) {
  for (eng::ParticleSystem* sparkles : label.GetComponentsInChildren<eng::ParticleSystem>(true))
    sparkles->SetEmission(on);
}
