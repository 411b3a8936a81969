/*
 * Lifts a black veil once per request: Start consumes the run-wide CanShow flag, makes the canvas
 * group opaque and tweens it to clear. Without the flag or the group, Start changes nothing.
 */
#include "game/meta/cutscene/FadeAfterSexScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

ENG_REGISTER_COMPONENT(ZK_FadeAfterSexScene);

void ZK_FadeAfterSexScene::Reflect(eng::Fields& fields) { fields.Field("_fade", _fade); }

void ZK_FadeAfterSexScene::Start() {
  if (!CanShow || !_fade)
    return;
  CanShow = false;
  eng::ui::CanvasGroup* fade = _fade.Get();
  fade->SetAlpha(1.f);
  eng::Tween::To([fade] { return fade->Alpha(); }, [fade](float a) { fade->SetAlpha(a); }, 0.f, FadeSeconds)
      .SetClock(eng::TweenClock::Real)
      .SetTarget(&fade->Owner());
}
