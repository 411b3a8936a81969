/*
 * Points a finger at an affordable upgrade after the player has shot without buying one. Arm hides
 * the fingers, listens to the upgrades and starts Begin, which hooks the bow's release and, if
 * _shotButCanImprove is set, shows the finger that Choose picks. A release runs OnLaunch, which
 * only records the flag, so the finger waits for the next Begin. An upgrade runs HideReminder,
 * which hides the finger and, through _currentImprovement, excuses the launch that follows.
 */
#include "game/hud/improvements/ImprovementReminder.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSettings.h"
#include "game/economy/BounceImprovement.h"
#include "game/economy/IncomeImprovement.h"
#include "game/economy/PowerImprovement.h"
#include "game/flight/Bow.h"
#include "game/flight/BowTutorial.h"

ENG_REGISTER_COMPONENT(ZK_ImprovementReminder);

namespace {

// The finger nudges towards its button and back, twice a second of real time.
constexpr float BobDistance = 24.f;
constexpr float BobSeconds = 0.25f;

// An improvement that does not exist counts as one that cannot be bought.
bool Affordable(ZK_Improvement* improvement) { return improvement && improvement->CanImprove(); }

} // namespace

// The draw matters only when power and bounce are both affordable; otherwise the order is power,
// bounce, income. With all three, a draw of 0.5 is past 0.33 but under 0.66, so it gives Bounce;
// without income the same 0.5 gives Power.
ZK_ImprovementReminder::Finger ZK_ImprovementReminder::Choose(bool income, bool power, bool bounce,
                                                              float draw) {
  if (income && power && bounce)
    return draw < 0.33f ? Finger::Power : draw < 0.66f ? Finger::Bounce : Finger::Income;
  if (income)
    return power ? Finger::Power : bounce ? Finger::Bounce : Finger::Income;
  if (power && bounce)
    return draw >= 0.5f ? Finger::Power : Finger::Bounce;
  return power ? Finger::Power : bounce ? Finger::Bounce : Finger::None;
}

void ZK_ImprovementReminder::Reflect(eng::Fields& fields) {
  fields.Field("_finger1", _finger1);
  fields.Field("_finger2", _finger2);
  fields.Field("_finger3", _finger3);
}

void ZK_ImprovementReminder::Start() { Arm(); }

void ZK_ImprovementReminder::Update() {
  // While _armedIn is empty this looks for a power improvement every frame; Arm stores the one it
  // finds, which ends the search.
  if (!_armedIn && ZK_PowerImprovement::Instance())
    Arm();
}

void ZK_ImprovementReminder::Arm() {
  _armedIn = ZK_PowerImprovement::Instance();
  _currentImprovement = false;
  HideFingers();
  for (ZK_Improvement* improvement : {static_cast<ZK_Improvement*>(ZK_PowerImprovement::Instance()),
                                      static_cast<ZK_Improvement*>(ZK_BounceImprovement::Instance()),
                                      static_cast<ZK_Improvement*>(ZK_IncomeImprovement::Instance())})
    if (improvement)
      improvement->Improved.Subscribe(this, [this] { HideReminder(); });
  // A Begin from an earlier Arm may still be waiting out its frames; left running, it would
  // subscribe to the bow and use up the flag as well.
  StopRoutine(_begin);
  _begin = StartRoutine(Begin());
}

bool ZK_ImprovementReminder::TutorialTeachesTheShot() {
  // Without a tutorial in the game, or with it switched off in the tuning, the player is past it.
  const ZK_BowTutorial* tutorial = eng::Services::Find<ZK_BowTutorial>();
  // Step 4 still counts as teaching; step 5 is the first that does not.
  return tutorial && ZK_GameSettings::Current().ShowTutorial && tutorial->Step() <= 4;
}

eng::Routine ZK_ImprovementReminder::Begin() {
  // The upgrades and their buttons settle first.
  co_await eng::Wait::Frame();
  co_await eng::Wait::Frame();
  // Leaving here also skips the bow subscription, so launches made while the tutorial teaches do
  // not set the flag through this run of Begin.
  if (TutorialTeachesTheShot())
    co_return;
  _bow = ZK_Bow::Instance();
  // Once per shot: the bounces of a flight push the arrow again, but they are not a new decision.
  if (ZK_Bow* bow = _bow.Get())
    bow->OnReleaseEvent.Subscribe(this, [this](ZK_Arrow&) { OnLaunch(); });
  if (!_shotButCanImprove)
    co_return;
  // Cleared before the choice, so one missed chance brings up at most one finger.
  _shotButCanImprove = false;
  const bool income = Affordable(ZK_IncomeImprovement::Instance());
  const bool power = Affordable(ZK_PowerImprovement::Instance());
  const bool bounce = Affordable(ZK_BounceImprovement::Instance());
  const float draw = NeedsDraw(power, bounce) ? eng::Random::Value() : 0.f;
  ShowFinger(Choose(income, power, bounce, draw));
}

void ZK_ImprovementReminder::OnLaunch() {
  // An upgrade was bought since the last launch, so this launch is no missed chance even if
  // another upgrade is affordable. The excuse is used up here, and the next launch is judged by
  // what can be bought.
  if (_currentImprovement) {
    _shotButCanImprove = false;
    _currentImprovement = false;
    return;
  }
  _shotButCanImprove = Affordable(ZK_BounceImprovement::Instance()) ||
                       Affordable(ZK_PowerImprovement::Instance()) ||
                       Affordable(ZK_IncomeImprovement::Instance());
}

eng::GameObject* ZK_ImprovementReminder::FingerObject(Finger finger) const {
  switch (finger) {
  case Finger::Income:
    return _finger1.Get();
  case Finger::Power:
    return _finger2.Get();
  case Finger::Bounce:
    return _finger3.Get();
  case Finger::None:
    break;
  }
  return nullptr;
}

void ZK_ImprovementReminder::ShowFinger(Finger finger) {
  eng::GameObject* shown = FingerObject(finger);
  if (!shown)
    return;
  // Shown before the rectangle is looked up, so a finger without one still appears, only without
  // the nudge.
  shown->SetActive(true);
  auto* rect = shown->GetComponent<eng::ui::RectTransform>();
  if (!rect)
    return;
  const eng::Ref<eng::ui::RectTransform> held = rect;
  const eng::Vec2 rest = rect->AnchoredPosition();
  eng::Tween nudge = eng::Tween::To([held, rest] { return held ? held->AnchoredPosition() : rest; },
                                    [held](const eng::Vec2& at) {
                                      // The tween holds a reference rather than the bare pointer,
                                      // so it can check that the rectangle is still there on each
                                      // step.
                                      if (held)
                                        held->SetAnchoredPosition(at);
                                    },
                                    rest - eng::Vec2(0.f, BobDistance), BobSeconds);
  nudge.SetLoops(-1, eng::LoopType::Yoyo).SetClock(eng::TweenClock::Real).SetTarget(shown);
  _bob = nudge;
}

void ZK_ImprovementReminder::HideFingers() {
  // The nudge loops without end, so it has to be killed here rather than left to finish.
  _bob.Kill();
  _bob = {};
  for (Finger finger : {Finger::Income, Finger::Power, Finger::Bounce})
    if (eng::GameObject* object = FingerObject(finger))
      object->SetActive(false);
}

void ZK_ImprovementReminder::HideReminder() {
  HideFingers();
  _shotButCanImprove = false;
  _currentImprovement = true;
}

ZK_ImprovementReminder::Finger ZK_ImprovementReminder::Shown() const {
  // Read from the objects' own active state, so there is no separate record to keep in step with
  // ShowFinger and HideFingers.
  for (Finger finger : {Finger::Income, Finger::Power, Finger::Bounce})
    if (eng::GameObject* object = FingerObject(finger); object && object->ActiveSelf())
      return finger;
  return Finger::None;
}
