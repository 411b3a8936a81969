/*
 * Converts between Euler angles in degrees and quaternions, using the same axis order both ways so
 * that angles read back describe the same rotation.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cmath>

namespace eng {

namespace {
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0.f)
    wrapped += 360.f;
  // Rounding can leave a value just short of a full turn: -0.0001 wraps to about 359.9999, which
  // becomes 0 here.
  if (wrapped >= 359.9995f)
    wrapped = 0.f;
  return wrapped;
}
} // namespace

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& rotation) {
  // Rotation = Y * X * Z, so the matrix is extracted in YXZ order.
  const Mat4 m = glm::mat4_cast(glm::normalize(rotation));
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(m, y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

} // namespace eng
