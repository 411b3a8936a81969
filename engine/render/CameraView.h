#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>

namespace eng {

// What one camera sees this frame, worked out once and handed to every renderer: the matrices,
// where the eye is, which layers it shows and the six planes that bound its view.
struct CameraView {
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Mat4 viewProjection{1.f};
  Vec3 position{0.f};
  Vec3 forward{0.f, 0.f, 1.f};
  Vec3 up{0.f, 1.f, 0.f};
  Vec2 targetSize{540.f, 960.f}; // pixels of the screen or render texture it draws into
  uint32_t cullingMask = 0xFFFFFFFFu;
  bool frustumCulling = true;
  Vec4 planes[6]{}; // inward-facing: a point p is inside when dot(plane.xyz, p) + plane.w >= 0

  // Fills the planes from viewProjection.
  void ExtractPlanes();
  // Whether any part of a sphere may be in view (always true without frustum culling).
  bool SphereVisible(const Vec3& center, float radius) const;
  // Distance of a point in front of the eye along the view direction.
  float Depth(const Vec3& point) const { return glm::dot(point - position, forward); }
  // Screen pixels a unit of length covers at a distance from the eye (the same everywhere for an
  // orthographic camera).
  float PixelsPerUnitAt(float distance) const {
    const float scale = projection[1][1] * targetSize.y * 0.5f;
    return projection[3][3] != 0.f ? scale : scale / std::max(distance, 1e-3f);
  }
  // Whether a layer is among the camera's layers.
  bool ShowsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

} // namespace eng
