/*
 * Turns a camera's settings and its object's transform into matrices, a pixel rectangle,
 * screen-to-world conversions and rays. Enabling and disabling keep a shared list of cameras, from
 * which All() makes the sorted drawing order and Main() picks one. The size of the target feeds
 * PixelRect(), that feeds Aspect(), and both feed the projection, so a change of target or
 * viewport shows in the next call with nothing cached. View() bundles the results for the
 * renderers.
 */
#include "engine/render/Camera.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/Input.h"
#include "engine/render/FieldChoice.h"
#include "engine/render/RenderTexture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Camera);

namespace {
// A static inside a function is made on first use, so the list exists whatever order the program's
// globals are built in.
std::vector<Camera*>& Registered() {
  static std::vector<Camera*> cameras;
  return cameras;
}
} // namespace

void Camera::Reflect(Fields& fields) {
  FieldChoice(fields, StaticTypeName, "projection", projection, {"perspective", "orthographic"});
  fields.Field("fieldOfView", fieldOfView);
  fields.Field("orthographicSize", orthographicSize);
  fields.Field("nearClip", nearClip);
  fields.Field("farClip", farClip);
  FieldChoice(fields, StaticTypeName, "clear", clearMode, {"color", "depth", "nothing"});
  fields.Field("clearColor", clearColor);
  fields.Field("cullingMask", cullingMask);
  fields.Field("depth", depth);
  fields.Field("viewport", viewport);
  std::string target;
  fields.Field("targetTexture", target);
  fields.Field("frustumCulling", frustumCulling);
  LoadContext& context = fields.Context();
  // Loaded data with bad planes is an error here, while SetClipPlanes quietly corrects its
  // arguments.
  if (nearClip <= 0.f || farClip <= nearClip) {
    context.field = "Camera.nearClip";
    context.Fail("clip planes must satisfy 0 < nearClip < farClip");
  }
  if (!target.empty()) {
    std::string error;
    targetTexture = RenderTexture::Shared(target, error);
    if (!targetTexture) {
      context.field = "Camera.targetTexture";
      context.Fail(error);
    }
  }
}

// Keeps 0 < near < far: planes (0, 0) become 0.0001 and 0.0001001.
void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  nearClip = std::max(1e-4f, nearPlane);
  farClip = std::max(nearClip * 1.001f, farPlane);
}

void Camera::OnEnable() {
  auto& cameras = Registered();
  // Enabling twice must not list the camera twice, or All() would return it twice.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end())
    cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(Registered(), this); }

Vec2 Camera::TargetSize() const {
  if (targetTexture)
    return {static_cast<float>(targetTexture->Width()), static_cast<float>(targetTexture->Height())};
  return Input::ScreenSize();
}

// The size is at least one pixel each way, so Aspect() never divides by zero.
Vec4 Camera::PixelRect() const {
  const Vec2 size = TargetSize();
  return {viewport.x * size.x, viewport.y * size.y, std::max(1.f, viewport.z * size.x),
          std::max(1.f, viewport.w * size.y)};
}

float Camera::Aspect() const {
  const Vec4 rect = PixelRect();
  return rect.z / rect.w;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  // Scale never reaches the eye. The z mirror turns the camera's +z forward into OpenGL's −z.
  const Mat4 eye = glm::translate(Mat4(1.f), transform.Position()) * glm::mat4_cast(transform.Rotation());
  return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(eye);
}

Mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (projection == Projection::Orthographic) {
    const float h = orthographicSize;
    return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.f)), aspect, nearClip, farClip);
}

CameraView Camera::View() const {
  CameraView view;
  view.view = ViewMatrix();
  view.projection = ProjectionMatrix();
  view.viewProjection = view.projection * view.view;
  const Transform& transform = GetTransform();
  view.position = transform.Position();
  view.forward = transform.Forward();
  view.up = transform.Up();
  // The size of the viewport, not of the whole target, so PixelsPerUnitAt() is right for a camera
  // that fills part of the screen.
  const Vec4 rect = PixelRect();
  view.targetSize = {rect.z, rect.w};
  view.cullingMask = cullingMask;
  view.frustumCulling = frustumCulling;
  // Must come after viewProjection is set, as the planes are taken from it.
  view.ExtractPlanes();
  return view;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.f);
  const Vec4 rect = PixelRect();
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const Vec2 ndc(clip.x / w, clip.y / w);
  const float distance = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
  return {rect.x + (ndc.x * 0.5f + 0.5f) * rect.z, rect.y + (ndc.y * 0.5f + 0.5f) * rect.w, distance};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Vec4 rect = PixelRect();
  // Pixels to −1..1 across the rectangle: x = 405 in one 540 wide starting at 0 gives 0.5.
  const Vec2 ndc((screen.x - rect.x) / rect.z * 2.f - 1.f, (screen.y - rect.y) / rect.w * 2.f - 1.f);
  float halfHeight = orthographicSize;
  // In perspective the visible height grows with distance: at 60 degrees and 10 units, half of it
  // is about 5.77.
  if (projection == Projection::Perspective)
    halfHeight = screen.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Right() * (ndc.x * halfHeight * Aspect()) +
         transform.Up() * (ndc.y * halfHeight) + transform.Forward() * screen.z;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  // Two points under the same pixel, one unit apart in depth, give the direction: they spread in
  // perspective and run along forward in orthographic.
  const Vec3 nearPoint = ScreenToWorldPoint({screen, nearClip});
  const Vec3 farPoint = ScreenToWorldPoint({screen, nearClip + 1.f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> cameras;
  for (Camera* camera : Registered())
    if (camera->IsActiveAndEnabled())
      cameras.push_back(camera);
  // Stable, so cameras of equal depth keep the order they were enabled in.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::Main() {
  // The list is sorted, so among several matches the lowest depth wins.
  const std::vector<Camera*> cameras = All();
  for (Camera* camera : cameras)
    if (camera->Owner().CompareTag("MainCamera"))
      return camera;
  for (Camera* camera : cameras)
    if (!camera->targetTexture)
      return camera;
  return nullptr;
}

} // namespace eng
