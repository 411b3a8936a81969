#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

// The idle fidget tuning of a kid figure: how fast and how far it bobs and rocks, and how long it
// waits between fidgets. Authored on the figures; nothing plays it yet.
class CharacterZKKid : public eng::Component {
  ENG_TYPE(CharacterZKKid)
public:
  void Reflect(eng::Fields& fields) override;

  float MoveUpMaxSpeed() const { return _moveUpMaxSpeed; }
  float MoveUpMaxAngle() const { return _moveUpMaxAngle; }
  float RotateXMaxSpeed() const { return _rotateXMaxSpeed; }
  float RotateXMaxAngle() const { return _rotateXMaxAngle; }
  float WaitActionTime() const { return _waitActionTime; }

private:
  float _moveUpMaxSpeed = 5.f;   // units per second of the bob
  float _moveUpMaxAngle = 0.1f;  // height of the bob
  float _rotateXMaxSpeed = 5.f;  // degrees per second of the rock
  float _rotateXMaxAngle = 10.f; // degrees of the rock at its widest
  float _waitActionTime = 30.f;  // seconds between two fidgets
};
