#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Canvas;
}

// Gives its canvas the main camera if it has none: a canvas that sits over the world view.
class CanvasCameraMain : public eng::Component {
  ENG_TYPE(CanvasCameraMain)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;

private:
  eng::Ref<eng::ui::Canvas> _canvas; // empty: the canvas beside this component
};
