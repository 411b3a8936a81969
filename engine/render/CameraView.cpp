#include "engine/render/CameraView.h"

namespace eng {

void CameraView::ExtractPlanes() {
  // Gribb and Hartmann: each clip-space bound is a row combination of the matrix.
  const Mat4 m = glm::transpose(viewProjection);
  planes[0] = m[3] + m[0]; // left
  planes[1] = m[3] - m[0]; // right
  planes[2] = m[3] + m[1]; // bottom
  planes[3] = m[3] - m[1]; // top
  planes[4] = m[3] + m[2]; // near
  planes[5] = m[3] - m[2]; // far
  for (Vec4& plane : planes) {
    const float length = glm::length(Vec3(plane));
    if (length > 0.f)
      plane /= length;
  }
}

bool CameraView::SphereVisible(const Vec3& center, float radius) const {
  if (!frustumCulling)
    return true;
  for (const Vec4& plane : planes)
    if (glm::dot(Vec3(plane), center) + plane.w < -radius)
      return false;
  return true;
}

} // namespace eng
