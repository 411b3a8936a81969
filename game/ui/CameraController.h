#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

// Fits an orthographic camera to the phone: on screens taller than 16:9 it grows so the world keeps
// the width a 16:9 screen shows (the bow must never be cut off at the sides).
class CameraController : public eng::Component {
  ENG_TYPE(CameraController)
public:
  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  // Half the visible height wanted on a 16:9 screen; applied on creation.
  void SetSize(float size) { _size = size; }
  // The size for a screen: max(size, size * height / width / 1.77).
  static float FittedSize(float size, float screenWidth, float screenHeight);

private:
  float _size = 5.f;             // half the visible height on a 16:9 screen, world units
  eng::Ref<eng::Camera> _camera; // empty: the camera beside this component
};
