#include "game/flight/Bow.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/base/Pause.h"
#include "game/base/SwipeState.h"
#include "game/core/GameMaster.h"
#include "game/core/GameSettings.h"
#include "game/economy/BounceImprovement.h"
#include "game/economy/LaunchPower.h"
#include "game/economy/PowerImprovement.h"
#include "game/flight/Arrow.h"
#include "game/flight/ArrowCollider.h"
#include "game/flight/ArrowTarget.h"
#include "game/flight/ArrowTrails.h"
#include "game/flight/BowTutorial.h"
#include "game/persistence/PrefsKeys.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/Vibration.h"

#include <algorithm>
#include <cmath>
#include <string>

ENG_REGISTER_COMPONENT(ZK_Bow);

namespace {

// The monster whose first shot unlocks the full power of the bought steps.
constexpr int PowerGateMonsterId = 7;

ZK_AudioManager* Audio() { return ZK_AudioManager::Instance(); }

} // namespace

void ZK_Bow::Reflect(eng::Fields& fields) {
  fields.Field("_bowMesh", _bowMesh);
  fields.Field("_arrowContainer", _arrowContainer);
  fields.Field("_minPos", _minPos);
  fields.Field("_maxPos", _maxPos);
  fields.Field("_arrowTemplate", _arrowTemplate);
  fields.Field("_rayDistance", _rayDistance);
  fields.Field("_tapSize", _tapSize);
  fields.Field("_tapScale", _tapScale);
  fields.Field("_upgradeEffect", _upgradeEffect);
  fields.Field("_bowModelTransform", _bowModelTransform);
  fields.Field("_clickHandler", _clickHandler);
}

eng::Transform* ZK_Bow::ArrowContainer() const {
  return _arrowContainer ? &_arrowContainer->GetTransform() : &GetTransform();
}

void ZK_Bow::Awake() {
  if (_bowModelTransform)
    _bowModelScale = _bowModelTransform->GetTransform().LocalScale();
  _vibro = Owner().AddComponent<Vibration>();
  // The bow reads its own tuning; the settings component wakes first in the game scene.
  if (ZK_GameSettings* settings = ZK_GameSettings::Instance())
    settings->Active().CopyTo(Tuning);
  // The bought steps as saved: the spawners read them when they place the first chunks' bouncers,
  // before the upgrades of the scene have started.
  PowerStep = ZK_PowerImprovement::CurrentStep();
  Power = ZK_PowerImprovement::Instance() ? ZK_PowerImprovement::Instance()->PowerFor(PowerStep)
                                          : launch_power::PowerForStep(PowerStep);
  Bounce = static_cast<float>(ZK_BounceImprovement::CurrentStep() - 1);
}

void ZK_Bow::OnEnable() {}

void ZK_Bow::Start() {
  if (!_clickHandler)
    _clickHandler = eng::Engine::FindObjectOfType<ClickHandler>();
  // The bow reads presses itself, in order, so it only asks where the touch area is.
  if (!_clickHandler)
    eng::Log::Info("ZK_Bow: no touch area in the scene; the bow cannot be drawn");
  if (ZK_PowerImprovement* power = ZK_PowerImprovement::Instance()) {
    TakePower(*power);
    power->Improved.Subscribe(this, [this, power] {
      TakePower(*power);
      ShowUpgradeEffect();
    });
  }
  if (ZK_BounceImprovement* bounce = ZK_BounceImprovement::Instance()) {
    Bounce = static_cast<float>(bounce->Step - 1);
    bounce->Improved.Subscribe(this, [this, bounce] { Bounce = static_cast<float>(bounce->Step - 1); });
  }
  Load();
}

void ZK_Bow::OnDisable() { _clicked = false; }

void ZK_Bow::OnDestroy() {}

void ZK_Bow::TryLoad() { Load(); }

void ZK_Bow::Load() {
  if (CurrentArrow)
    return;
  eng::GameObject* object = eng::Loader::Instantiate(_arrowTemplate.path, ArrowContainer());
  ZK_Arrow* arrow = object ? object->GetComponent<ZK_Arrow>() : nullptr;
  if (!arrow) {
    eng::Log::Error("ZK_Bow: the arrow template '{}' gave no arrow", _arrowTemplate.path);
    if (object)
      eng::Engine::Destroy(object);
    return;
  }
  eng::Transform& t = object->GetTransform();
  t.SetLocalRotation(t.LocalRotation() * eng::QuatFromEuler({0.f, 0.f, 180.f}));
  arrow->Bow = this;
  arrow->SetStatic(true);
  CurrentArrow = arrow;
  Tension = 0.f;
  OnLoadEvent.Invoke(object);
}

void ZK_Bow::Update() { HandleInput(); }

void ZK_Bow::HandleInput() {
  ZK_BowTutorial* tutorial = eng::Services::Find<ZK_BowTutorial>();
  const bool usable = !(tutorial && !tutorial->CanUseBow()) && !ZK_Pause::IsActive;
  // Events in the order the player made them, each at its own position: a flick whose press came
  // with motion in one frame draws its whole length, and a tap shorter than a frame dives and
  // stops diving instead of sticking in a dive.
  _drewThisFrame = false;
  for (const eng::PointerInput& input : eng::Input::PointerEvents()) {
    if (!usable) {
      // A press that ends while the bow may not be used is let down, never shot later.
      if (input.kind == eng::PointerInput::Kind::Up || input.kind == eng::PointerInput::Kind::Cancel)
        LetDown();
      continue;
    }
    HandleDraw(input, tutorial);
    HandleDive(input);
  }
  if (!usable)
    return;
  // A still finger still draws: the near plane it is measured on moves with the camera.
  if (_clicked && eng::Input::PointerHeld() && !_drewThisFrame)
    DrawTo(eng::Input::PointerPosition(), tutorial);

  ZK_Arrow* arrow = CurrentArrowReleased.Get();
  if (!arrow || !arrow->IsActive)
    return;
  if (CanControllArrow)
    LookAhead(*arrow);
  else if (arrow->Step == ZK_Arrow::FlyingStep::Diving)
    arrow->StopDiving();
}

void ZK_Bow::HandleDraw(const eng::PointerInput& input, ZK_BowTutorial* tutorial) {
  const int tutorialStep = tutorial ? tutorial->Step() : 0;
  switch (input.kind) {
  case eng::PointerInput::Kind::Down:
    if (TakesPress(input.position)) {
      _clicked = true;
      _startTapPos = _currentTapPos = TapPoint(input.position);
      _drawnAt = input.position;
      ShowPressTaken();
    }
    break;
  case eng::PointerInput::Kind::Move:
    if (_clicked)
      DrawTo(input.position, tutorial);
    break;
  case eng::PointerInput::Kind::Up:
    if (!_clicked)
      break;
    // Letting go where the finger already was adds nothing; elsewhere it is the last of the drag.
    if (input.position != _drawnAt)
      DrawTo(input.position, tutorial);
    if (tutorialStep > 0 && tutorialStep <= 5)
      tutorial->ShowStepElements();
    _clicked = false;
    _startTapPos = _currentTapPos = eng::Vec3(0.f);
    OnPressEvent.Invoke(false);
    if (Tension > ReleaseThreshold)
      Release();
    else
      ShowDraw();
    break;
  case eng::PointerInput::Kind::Cancel:
    LetDown();
    break;
  }
}

void ZK_Bow::HandleDive(const eng::PointerInput& input) {
  ZK_Arrow* arrow = CurrentArrowReleased.Get();
  if (!arrow || !arrow->IsActive || !CanControllArrow || ZK_SwipeState::IsActive)
    return;
  if (input.kind == eng::PointerInput::Kind::Down)
    arrow->StartDiving();
  else if (input.kind != eng::PointerInput::Kind::Move)
    arrow->StopDiving();
}

bool ZK_Bow::TakesPress(eng::Vec2 screen) const {
  // The press must land on the touch area itself, not on a button drawn over it.
  return _clickHandler && eng::ui::EventSystem::PressTarget(screen) == &_clickHandler->Owner();
}

eng::Vec3 ZK_Bow::TapPoint(eng::Vec2 screen) const {
  eng::Camera* camera = eng::Camera::Main();
  return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, camera->NearClip()}) : eng::Vec3(0.f);
}

void ZK_Bow::DrawTo(eng::Vec2 screen, ZK_BowTutorial* tutorial) {
  const eng::Vec3 p = TapPoint(screen);
  _currentTapPos = p;
  _drawnAt = screen;
  _drewThisFrame = true;
  const float planar = glm::length(eng::Vec2(_startTapPos.x - p.x, _startTapPos.y - p.y));
  _tapLength = (_tapSize - planar) * _tapScale;
  Press(_tapLength);
  const int tutorialStep = tutorial ? tutorial->Step() : 0;
  if (tutorialStep > 0 && tutorialStep <= 3)
    tutorial->HideStepElements();
}

void ZK_Bow::LetDown() {
  if (ZK_Arrow* arrow = CurrentArrowReleased.Get(); arrow && arrow->Step == ZK_Arrow::FlyingStep::Diving)
    arrow->StopDiving();
  if (!_clicked)
    return;
  _clicked = false;
  _startTapPos = _currentTapPos = eng::Vec3(0.f);
  OnPressEvent.Invoke(false);
  if (CurrentArrow)
    Press(0.f);
}

void ZK_Bow::ShowPressTaken() {
  if (!CurrentArrow)
    return;
  OnPressEvent.Invoke(true);
  ShowDraw();
  // Below the release threshold the draw shows almost nothing; the tick says the string is held.
  if (ZK_AudioManager* audio = Audio()) {
    audio->SetFolder("");
    audio->PlayOneShot("ButtonClick");
    audio->SetFolder("ZK");
  }
}

void ZK_Bow::ShowDraw() {
  if (!_bowMesh || _bowMesh->BlendShapeCount() == 0)
    return;
  const float weight = Tension * 100.f;
  _bowMesh->SetBlendShapeWeight(0, _clicked && CurrentArrow ? std::max(weight, PressBend) : weight);
}

void ZK_Bow::Press(float a) {
  ZK_Arrow* arrow = CurrentArrow.Get();
  if (!arrow)
    return;
  if (a > ReleaseThreshold && Tension <= ReleaseThreshold) {
    if (ZK_AudioManager* audio = Audio()) {
      audio->SetFolder("");
      audio->PlayOneShot("BowStretching");
      audio->SetFolder("ZK");
    }
  }
  Tension = std::clamp(a, 0.f, 1.f);
  OnAimingEvent.Invoke(Tension);
  if (_minPos && _maxPos) {
    const eng::Vec3 from = _minPos->GetTransform().Position();
    const eng::Vec3 to = _maxPos->GetTransform().Position();
    arrow->GetTransform().SetPosition(from + (to - from) * Tension);
  }
  ShowDraw();
  if (Tension > 0.f && std::abs(_lastTension - Tension) > 0.1f) {
    if (_vibro)
      _vibro->Vibrate(static_cast<int>((Tension + 1.f) * 50.f));
    _lastTension = Tension;
  }
}

void ZK_Bow::Release() {
  ZK_BowTutorial* tutorial = eng::Services::Find<ZK_BowTutorial>();
  const int tutorialStep = tutorial ? tutorial->Step() : 0;
  if (tutorialStep == 1) {
    // The first lesson is a full draw: anything less is let down again.
    if (Tension < 1.f) {
      Press(0.f);
      return;
    }
    tutorial->NextStep();
  } else if (tutorialStep == 3) {
    tutorial->NextStep();
  }

  ZK_Arrow* arrow = CurrentArrow.Get();
  if (!arrow)
    return;

  const int shot = eng::PreferenceStore::GetInt(PrefsKeys::ZK_Try, 1);
  ZK_GameMaster::Report("ZK_Try", {{"ZK_Try", std::to_string(shot)}});
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Try, shot + 1);

  ++ShotQuantity;
  arrow->GetTransform().SetParent(nullptr);
  arrow->SetStatic(false);
  ApplyLaunchPower();
  Launch(*arrow, Power, Tension);
  OnReleaseEvent.Invoke(*arrow);

  if (ZK_AudioManager* audio = Audio()) {
    audio->PlayOneShot("arrow_Launch");
    if (PowerIsHigh())
      audio->PlayOneShot("arrow_flight_Boost");
    else
      audio->PlayMusic("arrow_flight_Normal");
  }
}

void ZK_Bow::Launch(ZK_Arrow& arrow, float power, float load) {
  arrow.Push({Tuning.FirstFlyDirection.x, Tuning.FirstFlyDirection.y, 0.f}, power, load);
  CurrentArrowReleased = &arrow;
  CurrentArrow.Reset();
  IsFirstFire = false;
  if (_bowMesh)
    _bowMesh->SetEnabled(false);
  CheckAhead = true;
}

void ZK_Bow::ApplyLaunchPower() {
  ZK_PowerImprovement* improvement = ZK_PowerImprovement::Instance();
  if (!improvement) {
    Power = LaunchPowerFor(PowerStep);
    return;
  }
  improvement->ApplyImprove(LaunchStepFor(improvement->Step));
  TakePower(*improvement);
}

void ZK_Bow::TakePower(const ZK_PowerImprovement& improvement) {
  Power = improvement.Power;
  PowerStep = improvement.PowerStep;
}

int ZK_Bow::LaunchStepFor(int boughtStep) const {
  ZK_GameSettings* settings = ZK_GameSettings::Instance();
  if (!settings)
    return boughtStep;
  // Until the gate monster has been shot once, the bought steps above the gate do not count.
  const bool gateShot = eng::PreferenceStore::HasKey(PrefsKeys::MonsterShootKey(PowerGateMonsterId));
  return launch_power::LaunchStep(boughtStep, gateShot, settings->Active().PowerStepIfBossNotShot,
                                  settings->Active().StepForFirstSpace);
}

float ZK_Bow::LaunchPowerFor(int boughtStep) const {
  const int step = LaunchStepFor(boughtStep);
  if (ZK_PowerImprovement* improvement = ZK_PowerImprovement::Instance())
    return improvement->PowerFor(step);
  return launch_power::PowerForStep(step);
}

void ZK_Bow::LookAhead(ZK_Arrow& arrow) {
  if (!CheckAhead)
    return;
  if (ZK_ArrowCollider* collider = arrow.ArrowCollider(); collider && collider->IsColliderDisabled)
    return;
  if (glm::length(arrow.Direction) <= 0.f)
    return;
  const eng::Vec3 origin = arrow.GetTransform().Position();
  auto hit = eng::Physics::Raycast(origin, arrow.Direction, _rayDistance);
  if (!hit || !hit->collider->Owner().GetComponentInParent<ZK_ArrowTarget>()) {
    // A target the arrow passes into is a zone, which the first ray went through.
    auto zoneHit = eng::Physics::Raycast(origin, arrow.Direction, _rayDistance,
                                         eng::Physics::LayerBit(ZK_ArrowTarget::ZoneLayer), true);
    if (zoneHit && (!hit || zoneHit->distance < hit->distance))
      hit = zoneHit;
  }
  if (!hit)
    return;
  eng::GameObject& hitObject = hit->collider->Owner();
  const eng::Transform* tip = arrow.Sharper();
  const eng::Vec3 tipPosition = tip ? tip->Position() : origin;
  const float d = glm::length(hitObject.GetTransform().Position() - tipPosition);

  if (ZK_ArrowTarget* monster = hitObject.GetComponentInParent<ZK_ArrowTarget>()) {
    ZK_ArrowTrails* trails = arrow.ArrowTrails();
    if (d < 400.f && monster->AllChildrenCreated()) {
      // A monster with all its children sends the arrow on: the camera pulls back to watch.
      OnTargetAheadEvent.Invoke(arrow, *monster, true);
      CanControllArrow = false;
      CheckAhead = false;
      arrow.SetStatic(true);
      if (trails) {
        trails->HideAllTrail();
        trails->ShowMonsterFireTrail();
      }
      arrow.HideDiveInfo();
      arrow.MoveToMonster(hit->point, monster, false, 2.5f);
      return;
    }
    if (d < monster->StopCameraDistance() && !monster->AllChildrenCreated()) {
      // Everything that moves on its own holds still while the arrow flies into the monster.
      OnTargetAheadEvent.Invoke(arrow, *monster, false);
      if (trails) {
        trails->HideAllTrail();
        trails->ShowMonsterFireTrail();
      }
      arrow.HideDiveInfo();
      CanControllArrow = false;
      CheckAhead = false;
      arrow.SetStatic(true);
      arrow.MoveToMonster(hit->point, monster, true, 1.f);
      return;
    }
  }
  if (ZK_BossTarget* boss = hitObject.GetComponentInParent<ZK_BossTarget>();
      boss && d < boss->StopCameraDistance()) {
    CheckAhead = false;
    boss->Stop();
  }
}

void ZK_Bow::TryResetStatic() {
  ZK_Arrow* arrow = CurrentArrowReleased.Get();
  if (!arrow) {
    Load();
    arrow = CurrentArrow.Get();
  }
  // A stuck arrow stays where it is.
  if (!arrow || arrow->StickIn)
    return;
  arrow->Push(eng::Vec3(0.f), 0.f, 0.f);
  // Pushed with nothing it would still fall and land, ending a run the player has left.
  arrow->Hold();
}

void ZK_Bow::ShowUpgradeEffect() {
  if (_upgradeEffectSequence.IsActive())
    return;
  if (_upgradeEffect)
    _upgradeEffect->Play();
  if (!_bowModelTransform)
    return;
  eng::Transform& model = _bowModelTransform->GetTransform();
  model.SetLocalScale(_bowModelScale * 1.1f);
  eng::Tween tween = eng::Tween::Scale(model, _bowModelScale, 0.25f);
  tween.OnComplete([this] { _upgradeEffectSequence = {}; });
  _upgradeEffectSequence = tween;
}

void ZK_Bow::PushFromClouds() {
  // The camera lets go of the old arrow first, so the new launch attaches it again.
  OnCloudRelaunchEvent.Invoke(true);

  float startX = 0.f;
  eng::Vec3 p = GetTransform().Position();
  if (ZK_Arrow* old = CurrentArrowReleased.Get()) {
    startX = old->StartX;
    p = old->GetTransform().Position();
    // Gone at the end of the frame: until then the world still counts it as the tracked arrow.
    eng::Engine::Destroy(&old->Owner());
  }

  GetTransform().SetPosition({p.x, p.y + 300.f, p.z});
  CurrentArrow.Reset();
  Load();
  ZK_Arrow* arrow = CurrentArrow.Get();
  if (!arrow)
    return;
  Tension = 1.f;
  Power = 2.f;
  arrow->GetTransform().SetParent(nullptr);
  arrow->SetStatic(false);
  Launch(*arrow, 2.f, 1.f);
  arrow->StartX = startX;
  OnCloudRelaunchEvent.Invoke(false);
  if (eng::GameObject* panel = eng::Engine::Find("Cloud Panel")) {
    if (auto* animator = panel->GetComponent<eng::Animator>()) {
      animator->Reset();
      animator->SetBool("On", false);
      animator->SetBool("Off", true);
    }
  }
  if (ZK_AudioManager* audio = Audio())
    audio->PlayOneShot("cloud_transition");
}
