#include "game/ui/ScreenStreach.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

ENG_REGISTER_COMPONENT(ScreenStreach);

void ScreenStreach::Reflect(eng::Fields& fields) {
  fields.Field("_type", _type);
  fields.Field("_fallow", _fallow);
  fields.Field("_size", _size);
  fields.Field("_once", _once);
  fields.Field("_originalScale", _originalScale);
}

bool ScreenStreach::FitToScreen(eng::Transform& transform, eng::Vec2 size) {
  const eng::Camera* camera = eng::Camera::Main();
  const eng::Vec2 screen = eng::Input::ScreenSize();
  if (!camera || screen.y <= 0.f || size.x == 0.f || size.y == 0.f)
    return false;
  const float height = 2.f * camera->OrthographicSize();
  transform.SetLocalScale({height * screen.x / screen.y / size.x, height / size.y, 0.f});
  const eng::Vec3 eye = camera->GetTransform().Position();
  transform.SetPosition({eye.x, eye.y, transform.Position().z});
  return true;
}

void ScreenStreach::Awake() {
  _originalScale = GetTransform().LocalScale();
  Fit();
}

void ScreenStreach::LateUpdate() { Fit(); }

void ScreenStreach::Fit() {
  // Without a camera nothing was fitted yet, so a one-time fit waits for one.
  if (!FitToScreen(GetTransform(), {_size.x, _size.y}) || !_once)
    return;
  // Removal waits for the end of the frame; disabled, it fits no second time before then.
  SetEnabled(false);
  eng::Engine::Destroy(this);
}
