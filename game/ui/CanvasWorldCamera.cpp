/*
 * Stores a canvas's camera in a component on the canvas's own object, which Set creates on first
 * need and Get only looks up.
 */
#include "game/ui/CanvasWorldCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/base/Paths.h"

ENG_REGISTER_COMPONENT(CanvasWorldCamera);

eng::Camera* CanvasWorldCamera::Get(const eng::ui::Canvas& canvas) {
  auto* pairing = canvas.Owner().GetComponent<CanvasWorldCamera>();
  return pairing ? pairing->_camera.Get() : nullptr;
}

void CanvasWorldCamera::Set(eng::ui::Canvas& canvas, eng::Camera* camera) {
  auto* pairing = canvas.Owner().GetComponent<CanvasWorldCamera>();
  if (!pairing)
    pairing = canvas.Owner().AddComponent<CanvasWorldCamera>();
  // Passing null keeps the component but empties it, so Get returns null as for an unpaired
  // canvas.
  pairing->_camera = camera;
}

eng::Camera* CanvasWorldCamera::FindUiCamera() {
  // A tagged object without a camera also falls through to the main camera.
  if (eng::GameObject* tagged = eng::Engine::FindWithTag(Tags::UiCamera))
    if (auto* camera = tagged->GetComponent<eng::Camera>())
      return camera;
  return eng::Camera::Main();
}
