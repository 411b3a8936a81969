#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
namespace ui {
class Canvas;
}
} // namespace eng

// The camera an interface canvas belongs to: the one that turns world points into the canvas's
// screen (hints placed over the arrow, particles over a window). engine/ui's Canvas draws over the
// whole screen and keeps no camera of its own, so the pairing lives here, on the canvas's object,
// and dies with it.
class CanvasWorldCamera : public eng::Component {
  ENG_TYPE(CanvasWorldCamera)
public:
  // The camera paired with a canvas; null when none was given or it is gone.
  static eng::Camera* Get(const eng::ui::Canvas& canvas);
  // Pairs a canvas with a camera (null forgets the pairing).
  static void Set(eng::ui::Canvas& canvas, eng::Camera* camera);

  // The camera the interface is drawn with: the object tagged "UiCamera", else the main camera.
  static eng::Camera* FindUiCamera();

private:
  eng::Ref<eng::Camera> _camera; // empty until paired, or once the camera is destroyed
};
