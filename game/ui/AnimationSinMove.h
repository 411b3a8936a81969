#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Bobs its object back and forth along an axis: a floating hint, a hovering coin.
// Each frame it takes back last frame's offset before adding the new one, so it never drifts.
class AnimationSinMove : public eng::Component {
  ENG_TYPE(AnimationSinMove)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;
  void Update() override;

  // Tuning from code.
  void SetSpeed(float speed) { _speed = speed; }
  void SetMaxDistance(float value) { _maxDistance = value; }
  void SetAxis(const eng::Vec3& axis) { _axis = axis; }

private:
  float _speed = 1.f;             // radians of the sine per second of game time
  float _maxDistance = 1.f;       // units at the peak of the swing
  eng::Vec3 _axis{0.f, 1.f, 0.f}; // direction of the swing, scaled by _maxDistance
  eng::Vec3 _rot{0.f};            // the offset applied last frame
  bool _first = true;             // no offset applied yet
  double _startTime = 0;          // game time of the first frame
};
