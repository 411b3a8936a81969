/*
 * Slides the backdrop along x with the released arrow and colours its sprite. The bow's fire event
 * starts the Follow routine, which moves the object once per physics step and picks up the bow's
 * released arrow when the old one is gone. Show, the Hide routine and the fog tint all colour the
 * sprite through SetAlphaPart, and the tint passes the stored fade amount back in, so it does not
 * undo a fade.
 */
#include "game/camera/Background.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_Background);

void ZK_Background::Reflect(eng::Fields& fields) {
  fields.Field("_easeInOut", _easeInOut);
  fields.Field("_bow", _bow);
  fields.Field("_takeFogColor", _takeFogColor);
}

void ZK_Background::Awake() {
  _spriteRenderer = Owner().GetComponent<eng::SpriteRenderer>();
  if (_spriteRenderer)
    _startColor = _spriteRenderer->GetColor();
}

ZK_Bow* ZK_Background::Bow() const { return _bow ? _bow.Get() : ZK_Bow::Instance(); }

void ZK_Background::OnEnable() {
  ZK_Bow* bow = Bow();
  // The remembered bow keeps a second enabling from subscribing to the same bow twice.
  if (!bow || _listened.Get() == bow)
    return;
  _listened = bow;
  bow->OnFireEvent.Subscribe(this, [this](eng::GameObject* arrow) { OnFire(arrow); });
}

void ZK_Background::OnFire(eng::GameObject* arrow) {
  // Later shots start from wherever the first one left the background.
  ZK_Bow* bow = _listened.Get();
  if (!bow || !bow->IsFirstFire)
    return;
  _arrow = arrow;
  StopRoutine(_follow);
  _follow = StartRoutine(Follow());
}

eng::Routine ZK_Background::Follow() {
  // The gap is measured once and kept for later arrows: background at 50 and arrow at 10 give 40,
  // so an arrow at 300 puts the background at 340.
  if (eng::GameObject* arrow = _arrow.Get())
    _shift = GetTransform().Position().x - arrow->GetTransform().Position().x;
  for (;;) {
    if (!_arrow)
      if (ZK_Bow* bow = _listened.Get(); bow && bow->CurrentArrowReleased)
        _arrow = &bow->CurrentArrowReleased->Owner();
    // Physics steps, as the arrow moves in them: following per frame would judder against it.
    if (eng::GameObject* arrow = _arrow.Get()) {
      eng::Vec3 position = GetTransform().Position();
      position.x = arrow->GetTransform().Position().x + _shift;
      GetTransform().SetPosition(position);
    }
    co_await eng::Wait::FixedStep();
  }
}

void ZK_Background::LateUpdate() {
  if (!_takeFogColor || !_spriteRenderer)
    return;
  if (const eng::RenderSettings* look = eng::RenderSettings::Current()) {
    const eng::Color fog = look->FogColor();
    // Alpha stays as it was at creation, because SetAlphaPart scales from it.
    _startColor = {fog.r, fog.g, fog.b, _startColor.a};
    SetAlphaPart(_alphaPart);
    // The sky behind the range is the haze too, so the horizon has no seam between the far ground
    // (fogged) and the cleared sky.
    if (eng::Camera* main = eng::Camera::Main())
      main->SetClearColor({fog.r, fog.g, fog.b, 1.f});
  }
}

void ZK_Background::SetAlphaPart(float a) {
  _alphaPart = a;
  if (!_spriteRenderer)
    return;
  eng::Color transparent = _startColor;
  // Red, green and blue match at both ends, so only alpha moves: a start alpha of 0.8 with a at
  // 0.5 gives 0.4.
  transparent.a = 0.f;
  _spriteRenderer->SetColor({transparent.r + a * (_startColor.r - transparent.r),
                             transparent.g + a * (_startColor.g - transparent.g),
                             transparent.b + a * (_startColor.b - transparent.b),
                             transparent.a + a * (_startColor.a - transparent.a)});
}

void ZK_Background::Show() {
  StopRoutine(_hide);
  _hide = {};
  SetAlphaPart(1.f);
}

void ZK_Background::HideSmoothly(float seconds) {
  StopRoutine(_hide);
  _hide = StartRoutine(Hide(seconds));
}

eng::Routine ZK_Background::Hide(float seconds) {
  // Time counts down, so the curve is read from 1 towards 0: with 2 seconds, t at 0.5 reads it at
  // 0.25. Zero or negative seconds skip the loop and its division.
  for (float t = seconds; seconds > 0.f && t >= 0.f; t -= eng::Time::Delta()) {
    SetAlphaPart(std::clamp(_easeInOut.Evaluate(t / seconds), 0.f, 1.f));
    co_await eng::Wait::Frame();
  }
  // The last frame's t is rarely exactly 0; the fade ends fully gone.
  SetAlphaPart(0.f);
}
