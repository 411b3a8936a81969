/*
 * Runs the arrow's flight as a state machine on Step. Push starts an ascent, FixedUpdate turns it
 * into a slump once the arrow falls, and StartDiving and StopDiving switch between slump and dive.
 * The slump and dive routines compare Step after each physics step and end themselves when it has
 * moved on. A contact or the end of MoveTo leads either to Stick, which ends the flight, or to a
 * bounce, which pushes again. Whoever stops a routine also clears its id, since the ids tell the
 * other methods what is still running.
 */
#include "game/flight/Arrow.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/base/Pause.h"
#include "game/combo/ComboCounter.h"
#include "game/combo/InscriptionSpawner.h"
#include "game/core/GameMaster.h"
#include "game/core/GameSettings.h"
#include "game/core/KindTuning.h"
#include "game/economy/CoinsCurrency.h"
#include "game/flight/ArrowCollider.h"
#include "game/flight/ArrowTarget.h"
#include "game/flight/ArrowTrails.h"
#include "game/flight/Bow.h"
#include "game/flight/LevelMaster.h"
#include "game/flight/RunEndScreens.h"
#include "game/persistence/Profile.h"
#include "game/services/TimeManager.h"
#include "game/ui/Vibration.h"
#include "game/world/EndlessWorld.h"
#include "game/world/Ground.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

ENG_REGISTER_COMPONENT(ZK_Arrow);

namespace {

constexpr float SpinAfterPush = 1000.f;
constexpr float SpinGliding = 500.f;
// The smallest speed with a direction.
constexpr float StillSpeed = 1e-5f;

ZK_AudioManager* Audio() { return ZK_AudioManager::Instance(); }

} // namespace

void ZK_Arrow::Reflect(eng::Fields& fields) {
  fields.Field("Sharper", _sharper);
  fields.Field("Model", _model);
  fields.Field("AutoRotateModel", AutoRotateModel);
  fields.Field("_rigid", _rigid);
  fields.Field("_arrowEdge", _arrowEdge);
  fields.Field("_modelMesh", _modelMesh);
  fields.Field("_rotationModel", _rotationModel);
}

eng::Transform* ZK_Arrow::Sharper() const { return _sharper ? &_sharper->GetTransform() : nullptr; }
eng::Transform* ZK_Arrow::Model() const { return _model ? &_model->GetTransform() : nullptr; }
eng::Rigidbody* ZK_Arrow::Rigid() const { return _rigid.Get(); }
ZK_ArrowTrails* ZK_Arrow::ArrowTrails() const { return _arrowTrails.Get(); }
ZK_ArrowCollider* ZK_Arrow::ArrowCollider() const { return _arrowCollider.Get(); }

float ZK_Arrow::Distance() const {
  // With the arrow at x = 120, a first push from x = 20 and 300 skipped by the world, the distance
  // is 400.
  return GetTransform().Position().x - StartX + ZK_EndlessWorld::SkipDistance;
}

float ZK_Arrow::Speed() { return eng::Time::Scale(); }

void ZK_Arrow::SetSpeed(float v) {
  if (ZK_TimeManager* time = ZK_TimeManager::Instance())
    time->SetRunSpeed(v);
}

// At 1.5 per real second a dive reaches the wind trail after about 0.67 s. Even a reset to 0 shows
// the diving trail, so Hold and CollideWithGround write _divingTime directly instead.
void ZK_Arrow::SetDivingTime(float value) {
  _divingTime = value;
  if (ZK_ArrowTrails* trails = _arrowTrails.Get()) {
    if (value >= 1.f)
      trails->ShowWindDivingTrail();
    else
      trails->ShowDivingTrail();
  }
}

void ZK_Arrow::Awake() {
  _vibro = Owner().AddComponent<Vibration>();
  _arrowTrails = Owner().GetComponent<ZK_ArrowTrails>();
  _arrowCollider = Owner().GetComponentInChildren<ZK_ArrowCollider>(true);
  if (!_rigid)
    _rigid = Owner().GetComponent<eng::Rigidbody>();
  SetStatic(true);
}

void ZK_Arrow::OnDestroy() {
  // The manager outlives the run; the arrow's own tracks go with it.
  if (ZK_AudioManager::IsExist())
    for (ZK_AudioManager::Track* track : {&_arrowFlightFastTrack, &_arrowTowardsTargetTrack})
      if (*track)
        ZK_AudioManager::Instance()->RemoveTrack(*track);
  _arrowFlightFastTrack = nullptr;
  _arrowTowardsTargetTrack = nullptr;
}

void ZK_Arrow::Vibrate(int milliseconds) {
  if (_vibro)
    _vibro->Vibrate(milliseconds);
}

void ZK_Arrow::SetStatic(bool a) {
  if (eng::Rigidbody* rigid = _rigid.Get()) {
    if (a)
      rigid->SetVelocity(eng::Vec3(0.f));
    rigid->SetUseGravity(!a);
  }
  // Static also ends a running slump or dive at its next check. After SetStatic(false) a flying
  // step must therefore be set again, by StartSlump or Push, and only after this call.
  Step = FlyingStep::Static;
}

// Ends the slump and the dive but leaves Step, the model's spin and a flight to a monster as they
// are.
void ZK_Arrow::StopFlightRoutines() {
  if (_dive)
    StopRoutine(_dive);
  _dive = {};
  SetDivingTime(0.f);
  if (_slump)
    StopRoutine(_slump);
  _slump = {};
}

void ZK_Arrow::Push(const eng::Vec3& direction, float power, float loadPercent) {
  Vibrate(50);
  ZK_Bow* bow = Bow.Get();
  if (bow)
    bow->CanControllArrow = true;
  if (_arrowTrails)
    _arrowTrails->ShowTrail(&Owner());
  HideDiveInfo();
  StopFlightRoutines();

  if (eng::Rigidbody* rigid = _rigid.Get()) {
    // The old velocity is dropped first, so a push gives the same launch whatever speed the arrow
    // came in with. Gravity is not touched here; BounceOffMonster switches it on before it pushes.
    rigid->SetVelocity(eng::Vec3(0.f));
    // The clamp comes before the load: direction (1, 0.5) at power 8 and load 0.5 gives x = 5 ×
    // 0.5 = 2.5 and y = 4 × 0.5 = 2. Negative components become 0, so a push cannot send the arrow
    // back or down.
    const eng::Vec3 impulse{std::clamp(direction.x * power, 0.f, MaxPushPerAxis) * loadPercent,
                            std::clamp(direction.y * power, 0.f, MaxPushPerAxis) * loadPercent, 0.f};
    rigid->AddImpulse(impulse, eng::ImpulseMode::Impulse);
  }
  IsActive = true;
  Step = FlyingStep::Ascent;
  _arrowRotationSpeed = SpinAfterPush;
  // Only the launch sets the origin; bounces push again but keep measuring from there.
  if (_isFirstPush) {
    StartX = GetTransform().Position().x;
    _isFirstPush = false;
  }
  // The spin routine runs on across pushes, so a second one would double the turning. Hold and the
  // landing clear the id, which lets a later push start it anew.
  if (!_rotate)
    _rotate = StartRoutine(RotateArrow());
  if (bow)
    bow->OnFireEvent.Invoke(&Owner());
  // A high-power shot leaves the time scale to the space stretch it climbs into; while the game
  // has no space, it flies at the normal pace like any other shot (else it would crawl at 1).
  const bool spaceTakesOver = bow && bow->PowerIsHigh() && eng::Services::Find<ZK_SpaceState>() != nullptr;
  if (bow && !spaceTakesOver) {
    if (ZK_GameSettings* settings = ZK_GameSettings::Instance())
      SetSpeed(settings->Active().SpeedOutOfSpace);
  }
}

void ZK_Arrow::DisableColliderOnTime() {
  if (_arrowCollider)
    _arrowCollider->DisableColliderOnTime(ZK_ArrowCollider::BounceDisableSeconds);
}

void ZK_Arrow::FixedUpdate() {
  // The apex is the first physics step with a downward velocity. Exactly 0 does not count, so an
  // arrow whose velocity Push has just zeroed stays in its ascent. The slump changes Step, which
  // keeps this from firing again.
  if (Step != FlyingStep::Ascent || !_rigid || _rigid->Velocity().y >= 0.f)
    return;
  StopFlightRoutines();
  StartSlump(_rigid->Velocity());
}

void ZK_Arrow::StartSlump(const eng::Vec3& velocity) {
  if (_slump)
    StopRoutine(_slump);
  _slump = StartRoutine(FlySlump(velocity));
}

eng::Routine ZK_Arrow::FlySlump(eng::Vec3 velocity) {
  eng::Log::Debug("FlySlump");
  if (_arrowTrails)
    _arrowTrails->HideTrails();
  Step = FlyingStep::Slump;
  if (_rigid)
    _rigid->SetVelocity(velocity);
  ShowDiveInfo();
  while (true) {
    co_await eng::Wait::FixedStep();
    // Checked after the wait, because a push or a dive may have begun meanwhile and writing the
    // slump's velocity would then overwrite theirs.
    if (Step != FlyingStep::Slump || !_rigid)
      break;
    eng::Vec3 v = _rigid->Velocity();
    // Only the fall is limited: with the fallback of -20, a velocity of (12, -26) becomes (12,
    // -20). The gliding spin sets in once the limit is reached.
    const float cap = Bow ? Bow->FixYvelocityAscent() : -20.f;
    if (v.y < cap) {
      v.y = cap;
      _arrowRotationSpeed = SpinGliding;
    }
    _rigid->SetVelocity(v);
    // Recorded during the slump only. StopDiving and ReleaseFromTarget resume from it, so the
    // arrow goes back to its glide and does not keep the dive's velocity.
    _lastVelocity = v;
  }
  _slump = {};
}

void ZK_Arrow::ReleaseFromTarget() {
  if (_arrowTowardsTargetTrack && Audio())
    Audio()->StopTrack(_arrowTowardsTargetTrack);
  if (_arrowCollider)
    _arrowCollider->EnableCollider();
  if (ZK_Bow* bow = Bow.Get()) {
    bow->CanControllArrow = true;
    bow->CheckAhead = true;
  }
  // Gravity comes back before the slump starts; in the other order SetStatic would reset the step
  // to Static and the slump would end at its first check.
  SetStatic(false);
  StartSlump(_lastVelocity);
}

void ZK_Arrow::Hold() {
  StopAllRoutines();
  // All four ids go together with the routines. A stale _rotate would keep the next Push from
  // starting the spin again.
  _moveToMonster = _rotate = _slump = _dive = {};
  _divingTime = 0.f;
  _arrowRotationSpeed = 0.f;
  HideDiveInfo();
  StopFlySounds();
  SetStatic(true);
  IsActive = false;
}

void ZK_Arrow::StartDiving() {
  // A dive can begin only from the slump; during the ascent the call does nothing. The slump
  // routine is not stopped here, as it sees the new step and ends by itself.
  if (Step != FlyingStep::Slump)
    return;
  HideDiveInfo();
  _arrowRotationSpeed = SpinAfterPush;
  Step = FlyingStep::Diving;
  if (ZK_Bow* bow = Bow.Get())
    bow->OnDiveEvent.Invoke(*this, true);
  if (_arrowTrails)
    _arrowTrails->ShowDivingTrail();
  if (_dive)
    StopRoutine(_dive);
  _dive = StartRoutine(FlyDiving());
  if (ZK_AudioManager* audio = Audio()) {
    // One dive track per arrow, started again on every dive: a track per dive would pile stopped
    // emitters up on the kept-alive manager, thousands over a long session.
    if (_arrowFlightFastTrack && !_arrowFlightFastTrack->IsDestroyed())
      audio->PlayTrack(_arrowFlightFastTrack, true, false);
    else
      _arrowFlightFastTrack = audio->PlayTrack("arrow_flight_Fast", false);
  }
}

eng::Routine ZK_Arrow::FlyDiving() {
  SetDivingTime(0.f);
  while (true) {
    co_await eng::Wait::FixedStep();
    if (Step != FlyingStep::Diving)
      break;
    // The dive value counts real time, whatever the time scale.
    const float scale = eng::Time::Scale();
    // Fixed steps are measured in scaled time: a 0.02 s step at scale 2 is 0.01 s of real time and
    // adds 0.015. A scale of 0 adds nothing and avoids the division.
    const float unscaledStep = scale > 0.f ? eng::Time::FixedStep() / scale : 0.f;
    SetDivingTime(_divingTime + DiveGainPerSecond * unscaledStep);
    if (_rigid && Bow) {
      // The velocity is set anew at every step, so gravity cannot build up speed during a dive.
      const eng::Vec2 dive = Bow->FixVelocityDiving();
      _rigid->SetVelocity({dive.x, dive.y, 0.f});
    }
  }
  _dive = {};
}

void ZK_Arrow::StopDiving() {
  if (Step != FlyingStep::Diving)
    return;
  _arrowRotationSpeed = SpinGliding;
  if (ZK_Bow* bow = Bow.Get())
    bow->OnDiveEvent.Invoke(*this, false);
  if (_arrowTrails)
    _arrowTrails->HideTrails();
  if (_dive)
    StopRoutine(_dive);
  _dive = {};
  // The reset shows the diving trail once more, so it has to come before the slump, which hides
  // the trails when it begins.
  SetDivingTime(0.f);
  StartSlump(_lastVelocity);
  if (_arrowFlightFastTrack && Audio())
    Audio()->StopTrack(_arrowFlightFastTrack);
}

void ZK_Arrow::LateUpdate() {
  const eng::Vec3 v = _rigid ? _rigid->Velocity() : eng::Vec3(0.f);
  const float speed = glm::length(v);
  // A velocity of (3, 4, 0) gives the direction (0.6, 0.8, 0). Below the smallest speed the
  // direction is zero, which avoids dividing by nothing, and the model keeps its last pose.
  Direction = speed > StillSpeed ? v / speed : eng::Vec3(0.f);
  if (speed > 0.1f && IsActive && AutoRotateModel && _model) {
    // The model's forward axis points back along the flight; its up stays towards the viewer's side.
    const eng::Vec3 forward = -Direction;
    _model->GetTransform().SetRotation(glm::quatLookAtLH(forward, eng::Vec3(0.f, 0.f, 1.f)));
  }
}

eng::Routine ZK_Arrow::RotateArrow() {
  while (true) {
    if (!ZK_Pause::IsActive && _rotationModel) {
      eng::Transform& spin = _rotationModel->GetTransform();
      const float degrees = _arrowRotationSpeed * eng::Time::RealDelta();
      // Multiplying on the right turns the model about its own z axis, wherever the flight points
      // it. At 1000 degrees per second a frame of 0.016 s adds 16 degrees. The speed is read each
      // frame, so other methods steer the spin by setting _arrowRotationSpeed alone.
      spin.SetLocalRotation(spin.LocalRotation() *
                            glm::angleAxis(glm::radians(degrees), eng::Vec3(0.f, 0.f, 1.f)));
    }
    co_await eng::Wait::Frame();
  }
}

void ZK_Arrow::ShowDiveInfo() {
  if (ZK_Bow* bow = Bow.Get())
    bow->OnDiveHintEvent.Invoke(true);
}

void ZK_Arrow::HideDiveInfo() {
  if (ZK_Bow* bow = Bow.Get())
    bow->OnDiveHintEvent.Invoke(false);
}

void ZK_Arrow::HideArrow() {
  if (_model)
    _model->SetActive(false);
}

void ZK_Arrow::ShowArrow() {
  if (_model)
    _model->SetActive(true);
}

// Silences the music as well as the arrow's own two tracks.
void ZK_Arrow::StopFlySounds() {
  ZK_AudioManager* audio = Audio();
  if (!audio)
    return;
  if (_arrowFlightFastTrack)
    audio->StopTrack(_arrowFlightFastTrack);
  if (_arrowTowardsTargetTrack)
    audio->StopTrack(_arrowTowardsTargetTrack);
  audio->StopMusic();
}

void ZK_Arrow::MoveToMonster(const eng::Vec3& target, ZK_ArrowTarget* monster, bool changeSounds,
                             float speed) {
  if (_moveToMonster)
    StopRoutine(_moveToMonster);
  // The routine gets a Ref instead of the pointer, so it can notice a monster destroyed on the
  // way.
  _moveToMonster = StartRoutine(MoveTo(target, eng::Ref<ZK_ArrowTarget>(monster), changeSounds, speed));
}

eng::Routine ZK_Arrow::MoveTo(eng::Vec3 target, eng::Ref<ZK_ArrowTarget> monster, bool changeSounds,
                              float speed) {
  // The arrow is moved by position from here on, and contacts on the way must not decide the
  // outcome. Both a bounce and a release switch the collider on again.
  if (_arrowCollider)
    _arrowCollider->DisableCollider();
  if (changeSounds) {
    if (ZK_AudioManager* audio = Audio()) {
      if (_arrowFlightFastTrack)
        audio->StopTrack(_arrowFlightFastTrack);
      audio->StopMusic();
      // Like the dive track: one per arrow, started again each time.
      if (_arrowTowardsTargetTrack && !_arrowTowardsTargetTrack->IsDestroyed())
        audio->PlayTrack(_arrowTowardsTargetTrack, true, false);
      else
        _arrowTowardsTargetTrack = audio->PlayTrack("arrow_TowardsTarget", false);
    }
  }
  while (true) {
    eng::Transform& t = GetTransform();
    const eng::Vec3 toTarget = target - t.Position();
    const float left = glm::length(toTarget);
    if (!monster) {
      // The monster went while the arrow flew to it: a run must still end, so the arrow flies on.
      _moveToMonster = {};
      ReleaseFromTarget();
      co_return;
    }
    if (left <= 0.01f) {
      // Cleared before the outcome is handled, because OnSolidContact ignores monsters while this
      // id is set and a bounced arrow must be able to meet the next one.
      _moveToMonster = {};
      if (monster->AllChildrenCreated())
        BounceOffMonster(*monster);
      else
        CollideWithMonster(*monster);
      co_return;
    }
    if (!ZK_Pause::IsActive) {
      // At speed 1 and 60 frames a second a step is about 3.3 units. With 2 units left the step is
      // cut to 2, so the arrow lands on the target without overshooting and the next frame counts
      // it as arrived.
      const float stepLength = std::min(left, 200.f * speed * eng::Time::RealDelta());
      t.SetPosition(t.Position() + toTarget / left * stepLength);
    }
    co_await eng::Wait::Frame();
  }
}

void ZK_Arrow::Stick() {
  HideDiveInfo();
  SetSpeed(1.f);
  // From now on OnSolidContact ignores further contacts, so one flight cannot land twice.
  StickIn = true;
  StopFlySounds();
  SetStatic(true);
  IsActive = false;
}

void ZK_Arrow::CollideWithMonster(ZK_ArrowTarget& monster) {
  _arrowRotationSpeed = 0.f;
  StopFlightRoutines();
  Stick();
  if (ZK_InscriptionSpawner* inscriptions = ZK_InscriptionSpawner::Instance())
    inscriptions->TrySpawnInscription();
  // The hit is announced before the monster is shot, so listeners still see it as it was when the
  // arrow struck.
  if (ZK_Bow* bow = Bow.Get())
    bow->OnMonsterHitEvent.Invoke(*this, monster);
  monster.Shoot();
  HideArrow();
}

void ZK_Arrow::BounceOffMonster(ZK_ArrowTarget& monster) {
  ZK_AudioManager* audio = Audio();
  if (audio && _arrowFlightFastTrack)
    audio->StopTrack(_arrowFlightFastTrack);
  if (ZK_Bow* bow = Bow.Get()) {
    bow->CanControllArrow = true;
    bow->CheckAhead = true;
  }
  SetStatic(false);
  ZK_Bow* bow = Bow.Get();
  if (bow)
    bow->OnMonsterBounceEvent.Invoke(*this, monster);
  // The monster's collider goes off before the arrow's comes on again below, so the arrow does not
  // hit the same monster while leaving it.
  monster.DisableCollider();
  // The bounce itself pays, and so does the monster's coin drop below.
  constexpr int BounceCoins = 50;
  ZK_CoinsCurrency::Instance()->Add(BounceCoins, true, 0.f);
  if (bow)
    bow->OnCoinsFoundEvent.Invoke(BounceCoins);
  if (ZK_InscriptionSpawner* inscriptions = ZK_InscriptionSpawner::Instance())
    inscriptions->TrySpawnInscription();
  if (audio)
    audio->PlayOneShot("QV_monsterBounce");
  // Used when there are no settings: the arrow still bounces, but the monster drops no coins.
  eng::Vec2 direction{1.1f, 0.9f};
  int coins = 0;
  if (ZK_GameSettings* settings = ZK_GameSettings::Instance()) {
    direction = settings->Active().Tuning<ZK_MonsterTuning>().ShotDirection;
    coins = settings->Active().Tuning<ZK_MonsterTuning>().CoinDrops;
  }
  Push({direction.x, direction.y, 0.f}, 1.f, 1.f);
  if (_arrowCollider)
    _arrowCollider->EnableCollider();
  // A negative drop is raised to 0 before the cast, as -1 would become the largest 64-bit number.
  // A drop of 30 makes 80 coins in all with the 50 for the bounce.
  ZK_CoinsCurrency::Instance()->Add(static_cast<uint64_t>(std::max(coins, 0)), true, 0.f);
  if (ZK_Bow* pusher = Bow.Get()) {
    pusher->OnCoinsFoundEvent.Invoke(coins);
    pusher->OnCoinEffectEvent.Invoke(coins, GetTransform().Position());
  }
  if (ZK_ComboCounter* combo = ZK_ComboCounter::Instance())
    combo->RecordBounce(ZK_ComboCounter::BounceSender::Monster, false);
}

void ZK_Arrow::OnSolidContact(const eng::Contact& contact) {
  // Two ground pieces can be touched in the same step (at a seam between chunks): one landing.
  if (StickIn || !contact.other)
    return;
  if (contact.other->Owner().GetComponentInParent<ZK_Ground>()) {
    CollideWithGround();
    return;
  }
  // A monster met before the look-ahead locked on (the arrow dropped onto it from above).
  if (ZK_ArrowTarget* monster = contact.other->Owner().GetComponentInParent<ZK_ArrowTarget>();
      monster && IsActive && !_moveToMonster) {
    StopFlightRoutines();
    if (monster->AllChildrenCreated())
      BounceOffMonster(*monster);
    else
      CollideWithMonster(*monster);
  }
}

void ZK_Arrow::OnZoneEntered(eng::Collider& other) {
  // A monster's zone leaves the dive sound playing; other zones cut it off.
  if (other.Owner().GetComponentInParent<ZK_ArrowTarget>())
    return;
  if (_arrowFlightFastTrack && Audio())
    Audio()->StopTrack(_arrowFlightFastTrack);
}

void ZK_Arrow::CollideWithGround() {
  if (_arrowTrails)
    _arrowTrails->HideAllTrail();
  OnHitEvent.Invoke();

  if (::Profile* profile = ZK_GameMaster::PlayerProfile()) {
    // The fraction is dropped, so 412.9 counts as 412 and does not replace a best of 412.
    const int distance = static_cast<int>(Distance());
    const int best = profile->LoadDefault<int>(ProfileVariableType::ZK_MaxArrowDistance, 0);
    if (distance > best)
      profile->Set(ProfileVariableType::ZK_MaxArrowDistance, distance, true);
  }

  _arrowRotationSpeed = 0.f;
  // Stops everything started so far, so it must stay ahead of the shake, which is started further
  // down.
  StopAllRoutines();
  _moveToMonster = _rotate = _slump = _dive = {};
  _divingTime = 0.f;
  Stick();

  if (ZK_AudioManager* audio = Audio())
    audio->PlayOneShot("arrow_HitDirt");

  EndRun();

  if (_modelMesh && _modelMesh->BlendShapeCount() > 0)
    _modelMesh->SetBlendShapeWeight(0, 100.f);
  // Announced before the shake starts, because the camera lets go of the arrow on this event.
  if (ZK_Bow* bow = Bow.Get())
    bow->OnLandedEvent.Invoke(*this);
  Vibrate(75);
  StartRoutine(ShakeArrow());
  // At the landing view's distance an arrow of its flying size reads as a speck of feathers.
  if (_model)
    eng::Tween::Scale(_model->GetTransform(), eng::Vec3(LandedModelScale), 0.3f)
        .SetEase(eng::Ease::OutBack)
        .SetClock(eng::TweenClock::Real);
  if (_arrowCollider)
    _arrowCollider->DisableCollider();
  if (_rigid) {
    // The body no longer answers to forces or contacts; the shake moves the arrow through its
    // parent transform.
    _rigid->SetKinematic(true);
    _rigid->SetDetectCollisions(false);
  }
}

void ZK_Arrow::EndRun() {
  ZK_SecondWindScreen* secondWind = eng::Services::Find<ZK_SecondWindScreen>();
  ZK_ComboCounter* combo = ZK_ComboCounter::Instance();
  const int comboValue = combo ? combo->Value() : 0;
  // A combo of exactly 4 is enough. The offer replaces the completion view, while with a combo of
  // 3, or once the second wind is used, the run ends at once.
  if (secondWind && !secondWind->SecondWindUsed() && comboValue >= SecondWindCombo) {
    secondWind->ShowSecondWind();
    return;
  }
  if (ZK_CompletionScreen* completion = eng::Services::Find<ZK_CompletionScreen>())
    completion->Show(false, 0.f, true);
  else if (ZK_LevelMaster* level = ZK_LevelMaster::Instance())
    level->RunEnded();
}

eng::Routine ZK_Arrow::ShakeArrow() {
  if (!_arrowEdge)
    co_return;
  // The camera has already let go of the arrow (it listens to the landing), so the shake does not
  // shake the view.
  eng::Transform& edge = _arrowEdge->GetTransform();
  // The pivot is detached first, so that the arrow can become its child without a loop in the
  // hierarchy. Turning the pivot then swings the whole arrow about it.
  edge.SetParent(nullptr);
  GetTransform().SetParent(&edge);
  float direction = 1.f;
  float timer = 0.f;
  float maxAngle = 30.f;
  const eng::Vec3 start = edge.EulerAngles();
  const float x0 = start.x;
  while (maxAngle > 0.f) {
    const float dt = eng::Time::RealDelta();
    timer += 2.5f * dt;
    // The timer reaches 0.15 after 0.06 real seconds, which makes one swing. Each swing starts at
    // x0 + 30 and moves away by up to maxAngle, in turn to either side.
    const float x = x0 + 30.f - timer * direction * maxAngle / 0.15f;
    edge.SetEulerAngles({x, start.y, start.z});
    if (timer >= 0.15f) {
      direction = -direction;
      timer = 0.f;
    }
    // The swing shrinks evenly from 30 degrees to 0 within LandingShakeSeconds, which also ends
    // the loop. The last line then sets the exact resting angle, whatever the frame times were.
    maxAngle -= 30.f / LandingShakeSeconds * dt;
    co_await eng::Wait::Frame();
  }
  edge.SetEulerAngles({x0 + 30.f, start.y, start.z});
}
