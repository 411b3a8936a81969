/*
 * Pops an icon with a sound each time the skipers currency reports a spend. Awake makes the group
 * transparent, Start sets the light turning and subscribes, and each spend runs ShowEffect, whose
 * sequence hides the group again when it completes. The handles _pop and _turn let OnDestroy stop
 * both animations.
 */
#include "game/hud/SkipersSpendEffect.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/SkipersCurrency.h"
#include "game/ui/AudioManager.h"

#include <string>

ENG_REGISTER_COMPONENT(ZK_SkipersSpendEffect);

void ZK_SkipersSpendEffect::Reflect(eng::Fields& fields) {
  fields.Field("_skipers", _skipers);
  fields.Field("_light", _light);
}

void ZK_SkipersSpendEffect::Awake() {
  _canvasGroup = Owner().GetComponent<eng::ui::CanvasGroup>();
  if (_canvasGroup)
    _canvasGroup->SetAlpha(0.f);
}

void ZK_SkipersSpendEffect::Start() {
  if (_light) {
    // Real time, so the rays keep turning over a paused run.
    eng::Transform& light = _light->GetTransform();
    // The turn ends at the orientation it starts from, so it needs Beyond360 to be a turn at all.
    // With linear easing, 360 degrees in 20 seconds is an even 18 a second.
    const eng::Vec3 end = light.LocalEulerAngles() + eng::Vec3(0.f, 0.f, -360.f);
    _turn = eng::Tween::RotateLocal(light, end, LightTurnSeconds, eng::RotateMode::Beyond360)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1)
                .SetClock(eng::TweenClock::Real);
  }
  ZK_SkipersCurrency::Instance()->SkipersSpended.Subscribe(this, [this] { ShowEffect(); });
}

void ZK_SkipersSpendEffect::OnDestroy() {
  _pop.Kill();
  _turn.Kill();
}

void ZK_SkipersSpendEffect::ShowEffect() {
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot(std::string(Clip));
  // Without an icon nothing would fade the group out again.
  if (!_skipers)
    return;
  if (_canvasGroup)
    _canvasGroup->SetAlpha(1.f);
  // An older pop has to stop first, or two sequences would scale the same icon.
  _pop.Kill();
  eng::Transform& icon = _skipers->GetTransform();
  icon.SetLocalScale(eng::Vec3(0.f));
  eng::Sequence pop = eng::Sequence::Create();
  // Grow, hold and shrink take 0.4 + 0.5 + 0.25 = 1.15 seconds; OutBack overshoots 1.5 before
  // settling there.
  pop.Append(eng::Tween::Scale(icon, 1.5f, 0.4f).SetEase(eng::Ease::OutBack));
  pop.AppendInterval(0.5f);
  pop.Append(eng::Tween::Scale(icon, 0.f, 0.25f).SetEase(eng::Ease::InOutSine));
  pop.SetClock(eng::TweenClock::Real).SetTarget(_skipers.Get()).OnComplete([this] {
    if (_canvasGroup)
      _canvasGroup->SetAlpha(0.f);
  });
  _pop = pop;
}
