#include "game/combo/ComboMultiplier.h"

#include "game/base/Pause.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_ComboMultiplier);

namespace {
// The clip looping while a boost runs.
constexpr const char* TrailClip = "portal_trail";
} // namespace

ZK_ComboMultiplier* ZK_ComboMultiplier::Instance() {
  static eng::Ref<ZK_ComboMultiplier> instance;
  if (!instance)
    instance = eng::Engine::FindObjectOfType<ZK_ComboMultiplier>();
  return instance.Get();
}

void ZK_ComboMultiplier::Reflect(eng::Fields& fields) {
  fields.Field("_countdownView", _countdownView);
  fields.Field("_rotator", _rotator);
}

void ZK_ComboMultiplier::Awake() { _group = Owner().GetComponent<eng::ui::CanvasGroup>(); }

void ZK_ComboMultiplier::OnDestroy() {
  // The audio manager may be going in the same teardown, so the emitter is stopped directly.
  if (_track)
    _track->DestroyTrack();
  _track.reset();
}

void ZK_ComboMultiplier::Activate(int value, float duration) {
  if (_active)
    StopRoutine(_countdown);
  _countdown = {};
  _active = false;
  StopTrack();
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    _track = audio->PlayTrack(TrailClip, true);
  Value = value;
  OnActivated.Invoke();
  SetOpacity(1.f);
  if (_rotator)
    _rotator->SetActive(true);
  _active = true;
  _countdown = StartRoutine(Countdown(duration));
}

eng::Routine ZK_ComboMultiplier::Countdown(float duration) {
  const float total = duration;
  float remaining = duration;
  while (remaining > 0.f) {
    ShowRemaining(std::clamp(remaining / total, 0.f, 1.f));
    co_await eng::Wait::Frame();
    remaining -= ZK_Pause::RunDelta(); // the pause holds the boost
  }
  _active = false;
  if (_rotator)
    _rotator->SetActive(false);
  OnDeativated.Invoke();
  SetOpacity(0.f);
  Value = 1;
  StopTrack();
}

void ZK_ComboMultiplier::ShowRemaining(float fraction) {
  if (_countdownView)
    _countdownView->SetFillAmount(fraction);
  // Full at the top of the ring (90 degrees), one turn back to it as the boost runs out.
  if (_rotator)
    _rotator->GetTransform().SetLocalEulerAngles({0.f, 0.f, fraction * 360.f - 270.f});
}

void ZK_ComboMultiplier::SetOpacity(float alpha) {
  if (_group)
    _group->SetAlpha(alpha);
}

void ZK_ComboMultiplier::StopTrack() {
  if (!_track)
    return;
  // Removed rather than only stopped: every boost makes a track of its own, and a long run would
  // otherwise keep one silent emitter per pick-up.
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->RemoveTrack(_track);
  else
    _track->DestroyTrack();
  _track.reset();
}
