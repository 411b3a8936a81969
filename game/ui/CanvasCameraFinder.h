#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Canvas;
}

// Gives its canvas the interface camera (tagged "UiCamera", else the main camera) if it has none.
class CanvasCameraFinder : public eng::Component {
  ENG_TYPE(CanvasCameraFinder)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;

private:
  eng::Ref<eng::ui::Canvas> _canvas; // empty: the canvas beside this component
};
