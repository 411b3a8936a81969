/*
 * Ends a run by popping up the distance flown and, after a short wait in real time, taking one tap
 * that reloads the game. PutAway hides the panel for a new run and notes the best distance saved
 * so far; Show compares the flown distance with that note and starts the wait. Update calls
 * PutAway again once a different bow appears.
 */
#include "game/hud/LandingScreen.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameMaster.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/flight/LevelMaster.h"
#include "game/hud/DistanceCounter.h"
#include "game/persistence/Profile.h"
#include "game/ui/AudioManager.h"

#include <string>

ENG_REGISTER_COMPONENT(ZK_LandingScreen);

void ZK_LandingScreen::Reflect(eng::Fields& fields) {
  fields.Field("_panel", _panel);
  fields.Field("_pop", _pop);
  fields.Field("_distance", _distance);
  fields.Field("_newBestView", _newBestView);
  fields.Field("_tapHint", _tapHint);
  fields.Field("_tapArea", _tapArea);
}

void ZK_LandingScreen::Awake() {
  if (_tapArea)
    _tapArea->OnClick().Add([this] { TryAgain(); });
  PutAway();
  _run = ZK_Bow::Instance();
  eng::Services::Provide<ZK_CompletionScreen>(this);
}

// With no bow in the scene nothing changes, so the result stays up until the next run's bow
// exists.
void ZK_LandingScreen::Update() {
  if (ZK_Bow* bow = ZK_Bow::Instance(); bow && _run.Get() != bow) {
    _run = bow;
    PutAway();
  }
}

void ZK_LandingScreen::PutAway() {
  // A tap wait left over from the last run would otherwise turn on the hint and the tap during the
  // new one.
  StopAllRoutines();
  _waitsForTap = false;
  _newBest = false;
  if (::Profile* profile = ZK_GameMaster::PlayerProfile())
    _bestBefore = profile->LoadDefault<int>(ProfileVariableType::ZK_MaxArrowDistance, 0);
  if (_panel)
    _panel->SetActive(false);
}

void ZK_LandingScreen::Show(bool /*muteHitDirt*/, float /*duration*/, bool /*moveRoadLine*/) {
  const ZK_DistanceCounter* counter = ZK_DistanceCounter::Instance();
  const int distance = counter ? counter->CompletedGameDistance : 0;
  // A tie is no record: with 120 noted, 120 gives false and 121 gives true. The noted value is
  // used because the profile may already hold this run's distance.
  _newBest = distance > _bestBefore;
  if (_distance)
    _distance->SetText(std::to_string(distance));
  if (_newBestView)
    _newBestView->SetActive(_newBest);
  if (_tapHint)
    _tapHint->SetActive(false);
  if (_panel) {
    _panel->SetActive(true);
    // The number pops: from nothing to a little past full size and back, on the real clock.
    eng::Transform& shown = (_pop ? _pop : _panel)->GetTransform();
    shown.SetLocalScale(eng::Vec3(0.2f, 0.2f, 1.f));
    eng::Tween::Scale(shown, eng::Vec3(1.f), 0.35f)
        .SetEase(eng::Ease::OutBack)
        .SetClock(eng::TweenClock::Real);
  }
  if (_newBest)
    if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
      audio->PlayOneShot("New_Best");
  StartRoutine(OfferTapAfter(TapDelay));
}

eng::Routine ZK_LandingScreen::OfferTapAfter(float seconds) {
  co_await eng::Wait::RealSeconds(seconds);
  _waitsForTap = true;
  if (_tapHint)
    _tapHint->SetActive(true);
}

void ZK_LandingScreen::TryAgain() {
  if (!_waitsForTap)
    return;
  // Cleared before the reload, so a second tap is ignored.
  _waitsForTap = false;
  if (ZK_LevelMaster* level = ZK_LevelMaster::Instance())
    level->ReloadZKGame();
}
