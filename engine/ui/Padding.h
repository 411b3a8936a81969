#pragma once

#include "engine/core/Fields.h"

namespace eng::ui {

// Space kept free inside a layout group's rectangle, in canvas units.
// Document form: {"left": 0, "right": 0, "top": 0, "bottom": 0}, absent sides 0.
struct Padding {
  float left = 0.f;
  float right = 0.f;
  float top = 0.f;
  float bottom = 0.f;

  void Reflect(Fields& fields) {
    fields.Field("left", left);
    fields.Field("right", right);
    fields.Field("top", top);
    fields.Field("bottom", bottom);
  }
};

} // namespace eng::ui
