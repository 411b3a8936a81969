#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// Vectors and rotations come from GLM, the de-facto maths library for OpenGL code; the engine only
// adds a colour type and the degree-based helpers game rules are written in.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  bool operator==(const Color&) const = default;
};

// A rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 EulerFromQuat(const Quat& rotation);

} // namespace eng
