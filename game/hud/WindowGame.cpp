#include "game/hud/WindowGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/Pause.h"
#include "game/core/GameMaster.h"
#include "game/core/ZK_Settings.h"
#include "game/flight/Bow.h"
#include "game/flight/BowTutorial.h"
#include "game/flight/LevelMaster.h"
#include "game/objects/bouncers/Bomb.h"
#include "game/persistence/Profile.h"
#include "game/services/Store.h"
#include "game/services/TimeManager.h"
#include "game/ui/Palette.h"

#include <algorithm>
#include <string>

ENG_REGISTER_COMPONENT(ZK_WindowGame);

namespace {

// The anchors of the window made last, for the hints other screens place.
struct Anchors {
  eng::Ref<eng::GameObject> dive, space, combo5, combo10, findMimik;
};
Anchors& Published() {
  static Anchors anchors;
  return anchors;
}

eng::Transform* TransformOf(const eng::Ref<eng::GameObject>& object) {
  return object ? &object->GetTransform() : nullptr;
}

// Seconds a hidden button takes to appear, and the button row to go once the arrow flies.
constexpr float ButtonFade = 2.f;
// What the hint says while a press holds the string but has not drawn it past the release point:
// the bow is drawn by pulling away from the flight, which on a portrait screen is downwards.
constexpr const char* DrawHintText = "Pull down to draw the bow";
// Below this the bow is not drawn enough for the line to mean anything, so it fades away.
constexpr float PowerLineShown = 0.1f;

} // namespace

eng::Transform* ZK_WindowGame::DiveInfo() { return TransformOf(Published().dive); }
eng::Transform* ZK_WindowGame::SpaceInfo() { return TransformOf(Published().space); }
eng::Transform* ZK_WindowGame::Combo5View() { return TransformOf(Published().combo5); }
eng::Transform* ZK_WindowGame::Combo10View() { return TransformOf(Published().combo10); }
eng::Transform* ZK_WindowGame::FindMimikView() { return TransformOf(Published().findMimik); }

void ZK_WindowGame::Reflect(eng::Fields& fields) {
  fields.Field("_buttonsGroup", _buttonsGroup);
  fields.Field("_reminderGroup", _reminderGroup);
  fields.Field("_poweLineView", _poweLineView);
  fields.Field("_skipPanel", _skipPanel);
  fields.Field("_skipButton", _skipButton);
  fields.Field("_skipButtonYes", _skipButtonYes);
  fields.Field("_skipButtonNo", _skipButtonNo);
  fields.Field("_diveInfo", _diveInfo);
  fields.Field("_spaceInfo", _spaceInfo);
  fields.Field("_combo5View", _combo5View);
  fields.Field("_combo10View", _combo10View);
  fields.Field("_findMimikView", _findMimikView);
  fields.Field("_hideIfFullGame", _hideIfFullGame);
  fields.Field("_tryQuantityView", _tryQuantityView);
  fields.Field("_restartButton", _restartButton);
  fields.Field("_pauseButton", _pauseButton);
  fields.Field("_adsButton", _adsButton);
}

void ZK_WindowGame::Awake() {
  ZK_WindowBase::Awake();
  for (const auto& object : _hideIfFullGame)
    if (object)
      object->SetActive(!ZK_Settings::IsFullGame());
  if (_poweLineView)
    _poweLineViewGroup = _poweLineView->Owner().GetComponentInParent<eng::ui::CanvasGroup>();
  MakeDrawHint();
  MakeComboLabel(_combo5View.Get(), "COMBO +5", Palette::SunHex);
  MakeComboLabel(_combo10View.Get(), "COMBO +10", Palette::CoralHex);
  ZK_Bomb::OnBlastEvent().Subscribe(this, [this](bool comboTen) { PopComboLabel(comboTen); });
  Published() = {_diveInfo, _spaceInfo, _combo5View, _combo10View, _findMimikView};
  if (_tryQuantityView) {
    ZK_LevelMaster* level = ZK_LevelMaster::Instance();
    const int tries = level ? level->TryQuantity() : 0;
    _tryQuantityView->SetText(std::to_string(tries));
  }
  if (auto* skip = _skipButton ? _skipButton->GetComponent<eng::ui::Button>() : nullptr)
    skip->OnClick().Add([this] { SkipButtonClick(); });
  if (auto* yes = _skipButtonYes ? _skipButtonYes->GetComponent<eng::ui::Button>() : nullptr)
    yes->OnClick().Add([this] { SkipButtonYesClick(); });
  if (auto* no = _skipButtonNo ? _skipButtonNo->GetComponent<eng::ui::Button>() : nullptr)
    no->OnClick().Add([this] { SkipButtonNoClick(); });
  if (eng::ui::Button* restart = _restartButton.Get())
    restart->OnClick().Add([] {
      if (ZK_LevelMaster* level = ZK_LevelMaster::Instance())
        level->ReloadZKGame();
    });
  if (eng::ui::Button* pause = _pauseButton.Get())
    pause->OnClick().Add([this] { TogglePause(); });
  if (auto* ads = _adsButton ? _adsButton->GetComponent<eng::ui::Button>() : nullptr)
    ads->OnClick().Add([] {
      if (ZK_Store* store = eng::Services::Find<ZK_Store>())
        store->BuyNoAds();
    });
}

void ZK_WindowGame::TogglePause() {
  const bool pause = !ZK_Pause::IsActive;
  ZK_Pause::IsActive = pause;
  if (ZK_TimeManager* time = ZK_TimeManager::Instance())
    time->SetPause(pause);
  if (_pauseButton)
    if (auto* label = _pauseButton->Owner().GetComponentInChildren<eng::ui::Text>())
      label->SetText(pause ? "Resume" : "Pause");
}

void ZK_WindowGame::OnDestroy() {
  // A window closed while paused (the run left for the menu) must not leave the game frozen.
  if (ZK_Pause::IsActive) {
    ZK_Pause::IsActive = false;
    if (ZK_TimeManager* time = ZK_TimeManager::Instance())
      time->SetPause(false);
  }
}

void ZK_WindowGame::Start() {
  if (_skipPanel) {
    _skipPanel->SetActive(ZK_LevelMaster::IsFirstOpen && ZK_Bow::ShotQuantity > 1);
  }
  if (_adsButton) {
    bool noAds = false;
    if (::Profile* profile = ZK_GameMaster::PlayerProfile())
      noAds = profile->LoadDefault<bool>(ProfileVariableType::NoAds, false);
    // Only a shop can sell it; until the game has one the button would do nothing.
    _adsButton->SetActive(!noAds && eng::Services::Find<ZK_Store>() != nullptr);
  }
}

void ZK_WindowGame::OnEnable() {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (!bow || _bow.Get() == bow)
    return;
  // Heard while the window is enabled; the connections end with the window.
  _bow = bow;
  bow->OnFireEvent.Subscribe(this, [this](eng::GameObject* arrow) { OnBowFire(arrow); });
  bow->OnAimingEvent.Subscribe(this, [this](float power) { OnBowAiming(power); });
  bow->OnDiveHintEvent.Subscribe(this, [this](bool visible) { ShowDiveHint(visible); });
  bow->OnPressEvent.Subscribe(this, [this](bool held) { ShowDrawHint(held); });
}

void ZK_WindowGame::MakeComboLabel(eng::GameObject* anchor, const char* words, unsigned color) {
  if (!anchor)
    return;
  anchor->GetTransform().SetLocalScale(eng::Vec3(0.f));
  // Bright words on a dark pill, as the other messages over the world, so they read on sky and grass.
  eng::GameObject* pill = eng::Engine::CreateObject("ComboLabel");
  pill->GetTransform().SetParent(&anchor->GetTransform(), false);
  auto* pillRect = pill->AddComponent<eng::ui::RectTransform>();
  pillRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  pillRect->SetSizeDelta({500.f, 120.f});
  // Just under the anchor, clear of the balances in the top left corner of a phone.
  pillRect->SetAnchoredPosition({0.f, -80.f});
  auto* back = pill->AddComponent<eng::ui::Image>();
  back->SetColor(Palette::FromHex(0x1B2A41, 0.8f));
  back->SetCornerRadius(60.f);
  back->SetRaycastTarget(false);
  eng::GameObject* label = eng::Engine::CreateObject("Words");
  label->GetTransform().SetParent(&pill->GetTransform(), false);
  auto* rect = label->AddComponent<eng::ui::RectTransform>();
  rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect->SetSizeDelta({0.f, 0.f});
  auto* text = label->AddComponent<eng::ui::Text>();
  text->SetText(words);
  text->SetFontSize(72.f);
  text->SetBold(true);
  text->SetAlignment(eng::ui::Alignment::MiddleCenter);
  text->SetColor(Palette::FromHex(color));
  text->SetRaycastTarget(false);
}

void ZK_WindowGame::PopComboLabel(bool comboTen) {
  eng::GameObject* anchor = comboTen ? _combo10View.Get() : _combo5View.Get();
  if (!anchor)
    return;
  _comboPop.Kill();
  // The other label may still be up from a bomb a moment ago.
  if (eng::GameObject* other = comboTen ? _combo5View.Get() : _combo10View.Get())
    other->GetTransform().SetLocalScale(eng::Vec3(0.f));
  eng::Transform& label = anchor->GetTransform();
  label.SetLocalScale(eng::Vec3(0.f));
  eng::Sequence pop = eng::Sequence::Create();
  pop.Append(eng::Tween::Scale(label, 1.2f, 0.25f));
  pop.Append(eng::Tween::Scale(label, 1.f, 0.25f));
  pop.AppendInterval(0.5f);
  pop.Append(eng::Tween::Scale(label, 1.2f, 0.25f));
  pop.Append(eng::Tween::Scale(label, 0.f, 0.25f));
  // On real time: a blast in slow motion pops the label at the usual pace.
  pop.SetClock(eng::TweenClock::Real).SetTarget(anchor);
  _comboPop = pop;
}

void ZK_WindowGame::MakeDrawHint() {
  eng::GameObject* hint = eng::Engine::CreateObject("DrawHint");
  hint->GetTransform().SetParent(&GetTransform(), false);
  auto* rect = hint->AddComponent<eng::ui::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({900.f, 120.f});
  rect->SetAnchoredPosition({0.f, -360.f});
  auto* text = hint->AddComponent<eng::ui::Text>();
  text->SetText(DrawHintText);
  text->SetFontSize(Palette::BodySize);
  text->SetAlignment(eng::ui::Alignment::MiddleCenter);
  text->SetColor(Palette::FromHex(Palette::CloudHex));
  text->SetRaycastTarget(false); // a hint must not take the press it is about
  hint->SetActive(false);
  _drawHint = text;
}

eng::ui::Text* ZK_WindowGame::DrawHint() const { return _drawHint.Get(); }

void ZK_WindowGame::ShowDrawHint(bool visible) {
  if (_drawHint)
    _drawHint->Owner().SetActive(visible);
}

void ZK_WindowGame::OnDisable() {
  // The routine stops with the object; forget it so the next aim starts clean.
  _powerLineFade = {};
}

void ZK_WindowGame::ShowDiveHint(bool visible) {
  _diveInfoSequence.Kill();
  _diveInfoSequence = {};
  eng::Transform* hint = TransformOf(_diveInfo);
  if (!hint)
    return;
  hint->Owner().SetActive(visible);
  if (!visible)
    return;
  hint->SetLocalScale(eng::Vec3(1.f));
  // Each half of the pulse lasts one real second whatever the time scale.
  const float half = std::max(eng::Time::Scale(), 0.01f);
  eng::Tween pulse = eng::Tween::Scale(*hint, 1.15f, half);
  pulse.SetLoops(-1, eng::LoopType::Yoyo);
  _diveInfoSequence = pulse;
}

void ZK_WindowGame::OnBowFire(eng::GameObject* arrow) {
  HideButtons();
  ShowRestartButton(arrow);
  ShowPauseButton(arrow);
}

void ZK_WindowGame::OnBowAiming(float power) {
  // Once the draw would shoot, the power line says the rest.
  if (power > ZK_Bow::ReleaseThreshold)
    ShowDrawHint(false);
  RefreshPowerLine(power);
}

void ZK_WindowGame::HideButtons() {
  for (eng::ui::CanvasGroup* group : {_buttonsGroup.Get(), _reminderGroup.Get()}) {
    if (!group)
      continue;
    eng::Ref<eng::ui::CanvasGroup> held = group;
    eng::Tween::To([held] { return held ? held->Alpha() : 0.f; },
                   [held](float alpha) {
                     if (held)
                       held->SetAlpha(alpha);
                   },
                   0.f, ButtonFade)
        .SetTarget(&group->Owner());
  }
  if (_buttonsGroup)
    _buttonsGroup->SetInteractable(false);
}

void ZK_WindowGame::ShowRestartButton(eng::GameObject*) { FadeInButton(_restartButton.Get()); }
void ZK_WindowGame::ShowPauseButton(eng::GameObject*) { FadeInButton(_pauseButton.Get()); }

void ZK_WindowGame::FadeInButton(eng::ui::Button* button) {
  // Restart and pause would only distract while the tutorial still teaches the shot.
  if (!button || button->Owner().ActiveSelf() || TutorialTeachesTheShot())
    return;
  button->Owner().SetActive(true);
  auto* image = button->Owner().GetComponent<eng::ui::Image>();
  if (!image)
    return;
  image->SetColor({1.f, 1.f, 1.f, 0.f});
  eng::Ref<eng::ui::Image> held = image;
  eng::Tween::Fade([held] { return held ? held->GetColor() : eng::Color{}; },
                   [held](const eng::Color& color) {
                     if (held)
                       held->SetColor(color);
                   },
                   1.f, ButtonFade)
      .SetTarget(&image->Owner());
}

void ZK_WindowGame::RefreshPowerLine(float power) {
  if (_poweLineViewGroup) {
    if (power <= PowerLineShown) {
      if (!_powerLineFade && _poweLineViewGroup->Alpha() > 0.f)
        _powerLineFade = StartRoutine(FadeOutPowerLine(PowerLineFade));
    } else {
      if (_powerLineFade)
        StopRoutine(_powerLineFade);
      _powerLineFade = {};
      _poweLineViewGroup->SetAlpha(1.f);
    }
  }
  if (_poweLineView) {
    _poweLineView->SetFillAmount(power);
    _poweLineView->SetColor(PowerLineColor(power));
  }
}

eng::Color ZK_WindowGame::PowerLineColor(float power) {
  // Warm yellow for a soft draw, through orange to red as it nears full; a full draw is white, so
  // the moment to let go shows at a glance.
  constexpr eng::Color Soft{1.f, 0.835f, 0.31f, 1.f};
  constexpr eng::Color Hard{1.f, 0.24f, 0.16f, 1.f};
  if (power >= 1.f)
    return {1.f, 1.f, 1.f, 1.f};
  const float t = std::clamp((power - PowerLineShown) / (1.f - PowerLineShown), 0.f, 1.f);
  return {Soft.r + (Hard.r - Soft.r) * t, Soft.g + (Hard.g - Soft.g) * t, Soft.b + (Hard.b - Soft.b) * t,
          1.f};
}

eng::Routine ZK_WindowGame::FadeOutPowerLine(float duration) {
  float left = duration;
  while (left > 0.f) {
    if (_poweLineViewGroup)
      _poweLineViewGroup->SetAlpha(std::clamp(left / duration, 0.f, 1.f));
    co_await eng::Wait::Frame();
    // Real time, so a slow-motion shot does not hold the line; the pause panel does.
    if (!ZK_Pause::IsActive)
      left -= eng::Time::RealDelta();
  }
  if (_poweLineViewGroup)
    _poweLineViewGroup->SetAlpha(0.f);
  _powerLineFade = {};
}

bool ZK_WindowGame::TutorialTeachesTheShot() {
  // With no tutorial in the game the player is past it, as the bow already takes it.
  const ZK_BowTutorial* tutorial = eng::Services::Find<ZK_BowTutorial>();
  return tutorial && tutorial->Step() <= 4;
}

void ZK_WindowGame::SkipButtonClick() {
  if (_skipButton)
    _skipButton->SetActive(false);
  if (_skipButtonYes)
    _skipButtonYes->SetActive(true);
  if (_skipButtonNo)
    _skipButtonNo->SetActive(true);
}

void ZK_WindowGame::SkipButtonNoClick() {
  if (_skipButton)
    _skipButton->SetActive(true);
  if (_skipButtonYes)
    _skipButtonYes->SetActive(false);
  if (_skipButtonNo)
    _skipButtonNo->SetActive(false);
}

void ZK_WindowGame::SkipButtonYesClick() {
  if (ZK_LevelMaster* level = ZK_LevelMaster::Instance())
    level->CloseZKGameOpenNextLevel();
}
