#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class ParticleSystem;
} // namespace eng

// The dust a shot raises: a puff of air where the bow let the arrow go, and a burst of earth
// thrown up where the arrow strikes the ground. Both are the scene's own particle systems, moved
// to the spot and played; they draw on their own random stream, so a seeded run flies the same
// with or without them.
class ZK_ShotDust : public eng::Component {
  ENG_TYPE(ZK_ShotDust)
public:
  void Reflect(eng::Fields& fields) override;
  // Listens to the scene's bow (every object has woken by now).
  void Start() override;

  // Each moves its particles to a world point and plays them from the start; nothing when unset.
  void PuffAt(const eng::Vec3& point);
  void BurstAt(const eng::Vec3& point);

private:
  eng::Ref<eng::ParticleSystem> _releasePuff;  // white air at the bow; may be empty
  eng::Ref<eng::ParticleSystem> _landingBurst; // earth at the struck point; may be empty
};
