#pragma once

#include "engine/core/Component.h"

// Removes a passing effect (a burst, a floating label) once it has played out.
class DestroyByTime : public eng::Component {
  ENG_TYPE(DestroyByTime)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;

private:
  eng::Routine DestroyLater();

  float _time = 2.f; // seconds of game time before the object goes
};
