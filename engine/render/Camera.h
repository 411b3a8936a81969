#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"

#include <memory>
#include <vector>

namespace eng {

class RenderTexture;

// A ray in world space: from an origin along a unit direction.
struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};
};

// An eye on the world: it looks along its object's forward (+z) with +x right and +y up on
// screen, and paints what it sees into the screen or into a render texture. Cameras draw in order
// of depth, lowest first; one that clears only depth draws over the cameras before it.
class Camera : public Component {
  ENG_TYPE(Camera)
public:
  enum class Projection { Perspective, Orthographic };
  enum class ClearMode { Color, Depth, Nothing };

  // Projection.
  Projection GetProjection() const { return projection; }
  void SetProjection(Projection value) { projection = value; }
  // Vertical field of view in degrees (perspective).
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  // Half the visible height in world units (orthographic).
  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float value) { orthographicSize = value; }
  float NearClip() const { return nearClip; }
  float FarClip() const { return farClip; }
  void SetClipPlanes(float nearPlane, float farPlane);

  // Clearing and order.
  ClearMode GetClearMode() const { return clearMode; }
  void SetClearMode(ClearMode value) { clearMode = value; }
  const Color& ClearColor() const { return clearColor; }
  void SetClearColor(const Color& value) { clearColor = value; }
  float Depth() const { return depth; }
  void SetDepth(float value) { depth = value; }
  // Bit n set: renderers on layer n are drawn.
  uint32_t CullingMask() const { return cullingMask; }
  void SetCullingMask(uint32_t value) { cullingMask = value; }

  // Where it draws: the screen (null) or a render texture; and the part of it, as fractions
  // (x, y, width, height) from the bottom left.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> value) { targetTexture = std::move(value); }
  const Vec4& Viewport() const { return viewport; }
  // The pixel rectangle (x, y, width, height) it draws into.
  Vec4 PixelRect() const;
  float Aspect() const;

  // Matrices and the view the renderers get.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  CameraView View() const;

  // Between the world and the screen: screen points are pixels from the bottom left of the
  // target, with z the distance in front of the camera.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Ray ScreenPointToRay(const Vec2& screen) const;

  // The camera tagged "MainCamera", else the enabled screen camera of lowest depth; may be null.
  static Camera* Main();
  // Every enabled camera on an active object, by depth (lowest first).
  static std::vector<Camera*> All();

  // Data: "projection" (perspective, orthographic), "fieldOfView", "orthographicSize",
  // "nearClip", "farClip", "clear" (color, depth, nothing), "clearColor", "cullingMask", "depth",
  // "viewport", "targetTexture" (a RenderTexture asset path), "frustumCulling".
  void Reflect(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  Vec2 TargetSize() const;

  Projection projection = Projection::Perspective;
  float fieldOfView = 60.f;
  float orthographicSize = 5.f;
  float nearClip = 0.3f;
  float farClip = 1000.f;
  ClearMode clearMode = ClearMode::Color;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.f};
  uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = 0.f;
  Vec4 viewport{0.f, 0.f, 1.f, 1.f};
  std::shared_ptr<RenderTexture> targetTexture; // null: the screen
  bool frustumCulling = true;
};

} // namespace eng
