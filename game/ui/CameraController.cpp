/*
 * Sizes the camera once, on Awake, from the screen as it is then; a later SetSize or screen change
 * does not reach the camera.
 */
#include "game/ui/CameraController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(CameraController);

void CameraController::Reflect(eng::Fields& fields) {
  fields.Field("_size", _size);
  fields.Field("_camera", _camera);
}

float CameraController::FittedSize(float size, float screenWidth, float screenHeight) {
  if (screenWidth <= 0.f)
    return size;
  // Size 5 on 1080x2400 gives 5 * 2.222 / 1.77, about 6.28; on 1920x1080 the product is smaller,
  // so max keeps 5.
  return std::max(size, size * screenHeight / screenWidth / 1.77f);
}

void CameraController::Awake() {
  eng::Camera* camera = _camera ? _camera.Get() : Owner().GetComponent<eng::Camera>();
  if (!camera)
    return;
  const eng::Vec2 screen = eng::Input::ScreenSize();
  camera->SetOrthographicSize(FittedSize(_size, screen.x, screen.y));
}
