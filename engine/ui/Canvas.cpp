/*
 * Derives the scale, in pixels per canvas unit, from the screen size, and keeps a list of enabled
 * canvases. OnEnable() and OnDisable() maintain that list, and Active() filters it again on
 * reading. ScaleFactor() picks the rule from the fields, and Size() divides the screen by its
 * result.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/platform/Input.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(Canvas);

namespace {
std::vector<Ref<Canvas>>& Registered() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}
} // namespace

void Canvas::Reflect(Fields& fields) {
  fields.Field("sortingOrder", sortingOrder);
  fields.Field("referenceResolution", referenceResolution);
  fields.Field("matchWidthOrHeight", matchWidthOrHeight);
  fields.Field("expand", expand);
  fields.Field("fitWidth", fitWidth);
}

void Canvas::OnEnable() { Registered().emplace_back(this); }

void Canvas::OnDisable() {
  // Entries whose canvas no longer exists are swept out in the same pass.
  std::erase_if(Registered(), [this](const Ref<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f)
    return 1.f;
  const float t = std::clamp(match, 0.f, 1.f);
  const float byWidth = std::log2(screen.x / reference.x);
  const float byHeight = std::log2(screen.y / reference.y);
  // Blending logarithms lets double and half cancel: ratios 2 and 0.5 at match 0.5 give 2^0 = 1,
  // not the plain average 1.25.
  return std::exp2(byWidth + (byHeight - byWidth) * t);
}

float Canvas::ExpandScaleFor(Vec2 screen, Vec2 reference) {
  if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f)
    return 1.f;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactor() const {
  const Vec2 screen = Input::ScreenSize();
  if (expand)
    return ExpandScaleFor(screen, referenceResolution);
  const float scale = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
  // With the default reference and match, 1080 x 2400 blends to about 1.12, which this caps at 1.
  if (fitWidth && screen.x > 0.f && referenceResolution.x > 0.f)
    return std::min(scale, screen.x / referenceResolution.x);
  return scale;
}

Vec2 Canvas::Size() const { return Input::ScreenSize() / ScaleFactor(); }

std::vector<Canvas*> Canvas::Active() {
  std::vector<Canvas*> active;
  for (const Ref<Canvas>& ref : Registered())
    if (Canvas* canvas = ref.Get(); canvas && canvas->IsActiveAndEnabled())
      active.push_back(canvas);
  return active;
}

} // namespace eng::ui
