/*
 * Shakes a transform along a path of random offsets. The constructor ties the tween to the
 * transform's object, Begin stores the rest pose and draws the whole path, and Render only
 * interpolates along it and adds the offset to that pose, so offsets don't pile up from frame to
 * frame.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float Pi = 3.14159265358979f;

// An even height z and an even angle around it spread directions evenly over the sphere. The max
// keeps rounding from giving the square root a negative number.
Vec3 RandomDirection() {
  const float z = Random::Range(-1.f, 1.f);
  const float angle = Random::Range(0.f, 2.f * Pi);
  const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// The reverse of a direction, turned by up to `randomness` degrees about a random axis across it:
// a shake that only reversed would look mechanical, one that only wandered would drift.
Vec3 NextDirection(const Vec3& previous, float randomness) {
  Vec3 across = glm::cross(previous, RandomDirection());
  // A random direction nearly parallel to the previous one leaves no usable axis to normalize. The
  // x axis replaces it, or y when the previous direction itself lies close to x.
  if (glm::length(across) < 1e-4f)
    across = glm::cross(previous, std::abs(previous.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
  across = glm::normalize(across);
  const float turn = glm::radians(Random::Range(-randomness, randomness));
  return glm::angleAxis(turn, across) * -previous;
}

} // namespace

ShakeTween::ShakeTween(Transform& transform, ShakeKind kind, const Vec3& strength, int vibrato,
                       float randomness, bool fadeOut)
    : kind(kind), strength(strength), vibrato(std::max(1, vibrato)),
      randomness(std::clamp(randomness, 0.f, 180.f)), fadeOut(fadeOut) {
  target = &transform.Owner();
  bound = true;
  ease = Ease::Linear;
}

void ShakeTween::Begin() {
  Transform& transform = target->GetTransform();
  restPosition = transform.LocalPosition();
  restRotation = transform.LocalRotation();
  restScale = transform.LocalScale();
  // A vibrato of 10 over 0.5 seconds gives 5 jolts, so 7 path points with the zeros at both ends.
  const int jolts = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
  path.assign(1, Vec3{0.f});
  Vec3 direction = RandomDirection();
  for (int i = 0; i < jolts; ++i) {
    if (i > 0)
      direction = NextDirection(direction, randomness);
    // With 5 jolts the fading sizes are 1, 0.8, 0.6, 0.4 and 0.2.
    const float size = fadeOut ? static_cast<float>(jolts - i) / static_cast<float>(jolts) : 1.f;
    path.push_back(direction * strength * size);
  }
  path.push_back(Vec3{0.f});
}

void ShakeTween::Render(double position, double, bool) {
  if (TargetLost() || path.size() < 2)
    return;
  // Segments take equal shares of the eased time. The clamp keeps an overshooting curve from
  // indexing outside the path.
  const float along = std::clamp(EasedFraction(position), 0.f, 1.f) * static_cast<float>(path.size() - 1);
  // At the very end `along` equals the last index, which has no point after it; the last segment
  // is used instead, at its full length.
  const size_t segment = std::min(static_cast<size_t>(along), path.size() - 2);
  const Vec3& a = path[segment];
  const Vec3 offset = a + (path[segment + 1] - a) * (along - static_cast<float>(segment));
  Transform& transform = target->GetTransform();
  switch (kind) {
  case ShakeKind::Position:
    transform.SetLocalPosition(restPosition + offset);
    break;
  case ShakeKind::Rotation:
    transform.SetLocalRotation(restRotation * QuatFromEuler(offset));
    break;
  case ShakeKind::Scale:
    transform.SetLocalScale(restScale + offset);
    break;
  }
}

} // namespace eng
