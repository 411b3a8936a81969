#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h" // Toggle.h only declares it, and its handle needs the whole type
#include "engine/ui/Toggle.h"

namespace eng {
class GameObject;
}

// A switch drawn as two whole pictures, one for on and one for off (the settings' sound switch).
class CustomToggleUi : public eng::ui::Toggle {
  ENG_TYPE(CustomToggleUi)
public:
  void Reflect(eng::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  // The pictures; either may be empty.
  void SetEnable(eng::GameObject* object);
  void SetDisable(eng::GameObject* object);

  eng::Ref<eng::GameObject> Enable;  // shown while on
  eng::Ref<eng::GameObject> Disable; // shown while off

private:
  void ShowState(bool on) const;

  int _listener = 0; // the value listener's id while enabled
};
