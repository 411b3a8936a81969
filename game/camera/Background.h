#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"

namespace eng {
class GameObject;
class SpriteRenderer;
} // namespace eng
class ZK_Bow;

// The picture behind the level. From the scene's first shot on it slides along x with the arrow,
// keeping the gap it had at the shot, so it seems infinitely far away; it can fade out and back.
class ZK_Background : public eng::Component {
  ENG_TYPE(ZK_Background)
public:
  void Reflect(eng::Fields& fields) override;
  // Finds the sprite and remembers its colour as the shown one.
  void Awake() override;
  // Listens to the bow's shots while enabled.
  void OnEnable() override;
  // With "_takeFogColor", the range and the sky behind it take the scene fog's colour (fading with
  // it from biome to biome), so the range melts into the haze at the horizon.
  void LateUpdate() override;

  // Back to the colour at creation at once; stops a fade.
  void Show();
  // Fades to transparent over seconds of game time along the ease-in-out curve; at once for no
  // time.
  void HideSmoothly(float seconds);

  // Background x minus arrow x at the first shot.
  float Shift() const { return _shift; }
  // The arrow followed; empty before the first shot, and between an arrow's end and the next one.
  eng::GameObject* FollowedArrow() const { return _arrow.Get(); }

private:
  ZK_Bow* Bow() const;
  void OnFire(eng::GameObject* arrow);
  void SetAlphaPart(float a);
  eng::Routine Follow();
  eng::Routine Hide(float seconds);

  eng::AnimationCurve _easeInOut = eng::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f); // 1 shown, 0 gone
  eng::Ref<ZK_Bow> _bow; // the scene's bow when empty
  bool _takeFogColor = false;

  eng::Ref<eng::SpriteRenderer> _spriteRenderer; // on this object; empty: nothing to colour
  eng::Color _startColor{1.f, 1.f, 1.f, 1.f};    // the sprite's colour at creation
  float _alphaPart = 1.f;                        // 1 shown, 0 hidden (HideSmoothly)
  float _shift = 0.f;
  eng::Ref<eng::GameObject> _arrow;
  eng::Ref<ZK_Bow> _listened; // the bow whose shots are heard
  eng::RoutineId _follow;
  eng::RoutineId _hide;
};
