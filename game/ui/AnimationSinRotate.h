#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Rocks its object back and forth about an axis: a waving flag, a wobbling sign.
// Each frame it takes back last frame's offset before adding the new one, so it never drifts.
class AnimationSinRotate : public eng::Component {
  ENG_TYPE(AnimationSinRotate)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;
  void Update() override;

  // Tuning from code.
  void SetSpeed(float speed) { _speed = speed; }
  void SetMaxAngle(float value) { _maxAngle = value; }
  void SetAxis(const eng::Vec3& axis) { _axis = axis; }

private:
  float _speed = 1.f;             // radians of the sine per second of game time
  float _maxAngle = 1.f;          // degrees at the peak of the swing
  eng::Vec3 _axis{0.f, 1.f, 0.f}; // direction of the swing, scaled by _maxAngle
  eng::Vec3 _rot{0.f};            // the offset applied last frame
  bool _first = true;             // no offset applied yet
  double _startTime = 0;          // game time of the first frame
};
