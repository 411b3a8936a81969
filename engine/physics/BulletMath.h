#pragma once

// Conversions between the engine's GLM types and Bullet's; only the physics sources include this.

#include "engine/core/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace eng {

inline btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 ToEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToEngine(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace eng
