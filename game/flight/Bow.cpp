#include "game/flight/Bow.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/io/PreferenceStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/camera/Camera.h"
#include "game/core/GameMaster.h"
#include "game/core/GameSettings.h"
#include "game/economy/PowerImprovement.h"
#include "game/flight/Arrow.h"
#include "game/flight/ArrowCollider.h"
#include "game/flight/ArrowTarget.h"
#include "game/flight/ArrowTrails.h"
#include "game/flight/SwipeState.h"
#include "game/persistence/PrefsKeys.h"
#include "game/services/AnalyticsService.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/Pause.h"
#include "game/ui/Vibration.h"
#include "game/ui/WindowGame.h"

#include <algorithm>
#include <cmath>
#include <string>

ENG_REGISTER_COMPONENT(ZK_Bow);

namespace {

// The monster whose first shot unlocks the full power of the bought steps.
constexpr int PowerGateMonsterId = 7;

ZK_AudioManager* Audio() { return ZK_AudioManager::Instance(); }

} // namespace

ZK_Bow::TutorialHooks& ZK_Bow::Tutorial() {
  static TutorialHooks hooks;
  return hooks;
}

ZK_Bow* ZK_Bow::Instance() {
  if (!_instance)
    _instance = eng::Engine::FindObjectOfType<ZK_Bow>();
  return _instance.Get();
}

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
  // The window shows the run's counters through its hooks; they read the bow of the moment.
  ZK_WindowGame::Hooks().shotQuantity = [] { return ShotQuantity; };
}

void ZK_Bow::OnEnable() {
  if (Awoken() && _clickHandler)
    _clickHandler->OnClickEvent = [this] { _clicked = true; };
}

void ZK_Bow::Start() {
  if (!_clickHandler)
    _clickHandler = eng::Engine::FindObjectOfType<ClickHandler>();
  if (_clickHandler)
    _clickHandler->OnClickEvent = [this] { _clicked = true; };
  else
    eng::Log::Info("ZK_Bow: no touch area in the scene; the bow cannot be drawn");
  Load();
}

void ZK_Bow::OnDisable() {
  if (_clickHandler)
    _clickHandler->OnClickEvent = nullptr;
  _clicked = false;
}

void ZK_Bow::OnDestroy() {
  if (_instance.Get() == this)
    _instance.Reset();
}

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
  const TutorialHooks& tutorial = Tutorial();
  if ((tutorial.canUseBow && !tutorial.canUseBow()) || ZK_Pause::IsActive)
    return;
  const int tutorialStep = tutorial.step ? tutorial.step() : 0;

  if (eng::Input::PointerReleased()) {
    if (_clicked) {
      if (tutorialStep > 0 && tutorialStep <= 5 && tutorial.showStepElements)
        tutorial.showStepElements();
      _clicked = false;
      _startTapPos = _currentTapPos = eng::Vec3(0.f);
      if (Tension > ReleaseThreshold)
        Release();
    }
  } else if (eng::Input::PointerHeld()) {
    eng::Vec3 p{0.f};
    if (eng::Camera* camera = eng::Camera::Main()) {
      const eng::Vec2 screen = eng::Input::PointerPosition();
      p = camera->ScreenToWorldPoint({screen.x, screen.y, camera->NearClip()});
    }
    if (_clicked) {
      _currentTapPos = p;
      const float planar = glm::length(eng::Vec2(_startTapPos.x - p.x, _startTapPos.y - p.y));
      _tapLength = (_tapSize - planar) * _tapScale;
      Press(_tapLength);
      if (tutorialStep > 0 && tutorialStep <= 3 && tutorial.hideStepElements)
        tutorial.hideStepElements();
    } else {
      // The start point follows the finger until the touch area has taken the press.
      _startTapPos = p;
    }
  } else {
    _startTapPos = _currentTapPos = eng::Vec3(0.f);
  }

  ZK_Arrow* arrow = CurrentArrowReleased.Get();
  if (!arrow || !arrow->IsActive)
    return;
  if (CanControllArrow) {
    if (!ZK_SwipeState::IsActive) {
      if (eng::Input::PointerPressed())
        arrow->StartDiving();
      else if (eng::Input::PointerReleased())
        arrow->StopDiving();
    }
    LookAhead(*arrow);
  } else if (arrow->Step == ZK_Arrow::FlyingStep::Diving) {
    arrow->StopDiving();
  }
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
  if (_bowMesh && _bowMesh->BlendShapeCount() > 0)
    _bowMesh->SetBlendShapeWeight(0, Tension * 100.f);
  if (Tension > 0.f && std::abs(_lastTension - Tension) > 0.1f) {
    if (_vibro)
      _vibro->Vibrate(static_cast<int>((Tension + 1.f) * 50.f));
    _lastTension = Tension;
  }
}

void ZK_Bow::Release() {
  TutorialHooks& tutorial = Tutorial();
  const int tutorialStep = tutorial.step ? tutorial.step() : 0;
  if (tutorialStep == 1) {
    // The first lesson is a full draw: anything less is let down again.
    if (Tension < 1.f) {
      Press(0.f);
      return;
    }
    if (tutorial.nextStep)
      tutorial.nextStep();
  } else if (tutorialStep == 3 && tutorial.nextStep) {
    tutorial.nextStep();
  }

  ZK_Arrow* arrow = CurrentArrow.Get();
  if (!arrow)
    return;

  const int shot = eng::PreferenceStore::GetInt(PrefsKeys::ZK_Try, 1);
  ZK_GameMaster::SendEvent("ZK_Try", {{"ZK_Try", std::to_string(shot)}});
  if (AnalyticsService* analytics = AnalyticsService::Instance())
    analytics->CustomEvent("ZK_Try", {AnalyticsService::Parameter("ZK_Try", std::to_string(shot))});
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Try, shot + 1);

  ++ShotQuantity;
  arrow->GetTransform().SetParent(nullptr);
  arrow->SetStatic(false);
  ApplyLaunchPower();
  Launch(*arrow, Power, Tension);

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
  const int bought = improvement ? improvement->Step : PowerStep;
  PowerStep = bought;
  if (ZK_GameSettings* settings = ZK_GameSettings::Instance()) {
    // Until the gate monster has been shot once, the bought steps above the gate do not count.
    if (settings->Active().PowerStepIfBossNotShot < PowerStep &&
        !eng::PreferenceStore::HasKey(PrefsKeys::MonsterShootKey(PowerGateMonsterId)))
      PowerStep = settings->Active().PowerStepIfBossNotShot;
    PowerStep = std::min(settings->Active().StepForFirstSpace, PowerStep);
  }
  if (improvement) {
    improvement->ApplyImprove(PowerStep);
  } else {
    Power = ZK_PowerImprovement::PowerForStep(PowerStep);
    PowerStep = bought;
  }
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
  if (!hit)
    return;
  eng::GameObject& hitObject = hit->collider->Owner();
  const eng::Transform* tip = arrow.Sharper();
  const eng::Vec3 tipPosition = tip ? tip->Position() : origin;
  const float d = glm::length(hitObject.GetTransform().Position() - tipPosition);

  if (ZK_ArrowTarget* monster = hitObject.GetComponentInParent<ZK_ArrowTarget>()) {
    ZK_Camera* camera = ZK_Camera::Instance();
    ZK_ArrowTrails* trails = arrow.ArrowTrails();
    if (d < 400.f && monster->AllChildrenCreated()) {
      // A monster with all its children sends the arrow on: the camera pulls back to watch.
      if (camera)
        camera->ChangeCameraOffsetSmoothly({600.f, 0.f, 0.f}, 0.7f);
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
      if (camera) {
        camera->StopFallow();
        camera->SetViewSmoothly(monster->CameraPosAfterShot(), 2.f);
      }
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
  if (arrow)
    arrow->Push(eng::Vec3(0.f), 0.f, 0.f);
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
  ZK_Camera* camera = ZK_Camera::Instance();
  eng::Vec3 reference{0.f};
  if (camera) {
    camera->Arrow.Reset();
    reference = camera->ReferenceOffsetPosition;
  }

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

  if (camera) {
    camera->ReferenceOffsetPosition = reference;
    camera->SetOffsetPosition(reference);
  }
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
