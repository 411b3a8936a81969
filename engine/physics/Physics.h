#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <optional>

namespace eng {

class GameObject;

// The physics of the running game, on Bullet: one simulation step per engine fixed step
// (Time::FixedStep() game seconds), contacts reported right after it, and ray casts. Bodies and
// colliders are components; this is what is not one of them.
class Physics {
public:
  // Every layer of a ray cast's mask.
  static constexpr uint32_t AllLayers = 0xffffffffu;
  static constexpr int LayerCount = 32;
  // The mask bit of one layer, 0..31.
  static constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(layer); }

  // Gravity in metres per second squared; (0, -9.81, 0) unless changed. A process setting: it is
  // kept across Engine::Reset like the engine's systems, so whoever changes it sets it back.
  static Vec3 Gravity();
  static void SetGravity(const Vec3& metresPerSecondSquared);

  // The nearest collider whose layer is in layerMask along a ray from origin towards direction
  // (need not be unit length), up to maxDistance metres (at most 100 km). Zones are passed through
  // unless includeZones. A collider the ray starts inside is not hit.
  static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           uint32_t layerMask = AllLayers, bool includeZones = false);

  // Puts every collider of an object (and, with children, of its descendants) on one layer.
  static void SetLayer(GameObject& object, int layer, bool children = false);

  // What is in the simulation now, for tests and tools: enabled rigidbodies, enabled colliders.
  static int BodyCount();
  static int ColliderCount();
};

} // namespace eng
