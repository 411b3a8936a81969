/*
 * Counts down the intro and handles the skip question. The countdown and YesSkip both end in Load,
 * which acts on the first call alone. Asking to skip does not pause the countdown, so the intro
 * may leave while the question is up.
 */
#include "game/startup/LevelMasterIntro.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/persistence/PrefsStorage.h"

ENG_REGISTER_COMPONENT(LevelMasterIntro);

void LevelMasterIntro::Reflect(eng::Fields& fields) {
  fields.Field("_skipButton", _skipButton);
  fields.Field("_skipButtonYes", _skipButtonYes);
  fields.Field("_skipButtonNo", _skipButtonNo);
  fields.Field("_androidScene", _androidScene);
  fields.Field("_iosScene", _iosScene);
  fields.Field("_startDelay", _startDelay);
}

void LevelMasterIntro::Start() { StartRoutine(WaitForEnd()); }

eng::Routine LevelMasterIntro::WaitForEnd() {
  // Started at 12 seconds with a delay of 5, it leaves at 17. A delay of 0 or less loads without
  // waiting a frame.
  const double end = eng::Time::Now() + _startDelay;
  while (eng::Time::Now() < end)
    co_await eng::Wait::Frame();
  Load();
}

namespace {
// An empty reference is passed over, so a scene may leave out a button.
void Show(const eng::Ref<eng::GameObject>& object, bool visible) {
  if (object)
    object->SetActive(visible);
}
} // namespace

void LevelMasterIntro::Skip() {
  Show(_skipButton, false);
  Show(_skipButtonYes, true);
  Show(_skipButtonNo, true);
}

void LevelMasterIntro::NoSkip() {
  Show(_skipButton, true);
  Show(_skipButtonYes, false);
  Show(_skipButtonNo, false);
}

void LevelMasterIntro::YesSkip() { Load(); }

void LevelMasterIntro::Load() {
  if (_load)
    return;
  _load = true;
  PrefsStorage::Save(PrefsType::Intro, true);
  eng::Engine::LoadScene(_androidScene);
}
