#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace eng {

class Fields;
class GameObject;

// A value a track holds at a time: 3 numbers for position, rotation (Euler degrees) and scale,
// 4 for a colour, 1 for alpha.
struct AnimationKey {
  float time = 0.f;
  std::vector<float> value;

  void Reflect(Fields& fields);
};

// One property of one object changing over a clip, in straight lines between keys and holding
// the end values outside them.
struct AnimationTrack {
  enum class Property { Position, Rotation, Scale, Color, Alpha };

  std::string target; // child path from the animated object ("" is the object itself)
  Property property = Property::Position;
  std::vector<AnimationKey> keys;

  // How many numbers a key of the property holds.
  static int Width(Property property);
  // The value at a time, in the first Width() numbers.
  Vec4 Sample(float time) const;
  // Puts the value at a time onto an object: its local placement, or its colour target's colour.
  void Apply(GameObject& object, float time) const;

  // Data: "target", "property" (position, rotation, scale, color, alpha), "keys".
  void Reflect(Fields& fields);
};

// An authored animation: a few tracks played together, once or looping (the cloud panel sliding
// in, a monster's love wobble).
struct AnimationClip {
  std::string name;
  bool loop = false;
  float speed = 1.f;
  std::vector<AnimationTrack> tracks;

  // Seconds from the start to the last key of any track.
  float Length() const;
  // Puts every track's value at a time onto the animated object and its children.
  void Apply(GameObject& root, float time) const;

  // Data: "name", "loop", "speed", "tracks".
  void Reflect(Fields& fields);
};

} // namespace eng
