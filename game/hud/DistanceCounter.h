#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/SceneSingleton.h"

namespace eng {
class GameObject;
namespace ui {
class Text;
}
} // namespace eng
class ZK_Arrow;
class ZK_Bow;

// The flown distance on the game window while the arrow flies; it keeps the last value once the
// arrow sticks.
class ZK_DistanceCounter : public ZK_SceneSingleton<ZK_DistanceCounter> {
  ENG_TYPE(ZK_DistanceCounter)
public:
  // The last distance, truncated toward zero.
  int CompletedGameDistance = 0;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // On every push of an arrow: measure it until it sticks into the ground.
  void StartCount(eng::GameObject* arrow);
  ZK_Arrow* MeasuredArrow() const { return _arrow.Get(); }

private:
  eng::Ref<eng::ui::Text> _view;
  float _value = 0.f;
  eng::Ref<ZK_Arrow> _arrow;
  eng::Ref<ZK_Bow> _bow;
  eng::Ref<ZK_Bow> _listened; // the bow whose shots are heard
};
