#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

#include <vector>

namespace eng {

class Transform;

// What a shake moves: the local position, the local rotation (offsets in degrees) or the local
// scale (offsets added to each axis).
enum class ShakeKind { Position, Rotation, Scale };

// A transform jolted back and forth around where it stood when the shake began, and returned there
// exactly at the end. The path is drawn from the game's random source when the shake begins, so a
// seeded run shakes the same way every time.
class ShakeTween : public TweenCore {
public:
  // strength: the largest offset on each axis; vibrato: direction changes per second;
  // randomness: how far in degrees each change may turn from a straight reversal (0 to 180);
  // fadeOut: offsets shrink towards the end.
  ShakeTween(Transform& transform, ShakeKind kind, const Vec3& strength, int vibrato, float randomness,
             bool fadeOut);

  // The offsets the shake passes through, the rest position (zero) first and last; empty until it begins.
  const std::vector<Vec3>& Path() const { return path; }

protected:
  void Begin() override;
  void Render(double position, double from, bool callbacks) override;

private:
  ShakeKind kind;
  Vec3 strength;
  int vibrato;
  float randomness;
  bool fadeOut;
  Vec3 restPosition{0.f};
  Quat restRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 restScale{1.f};
  std::vector<Vec3> path;
};

} // namespace eng
