#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class GameObject;
class Transform;
} // namespace eng

// How the ground and air bouncers dress up and idle: a look chosen from their alternatives and the
// jelly squash of slimes and mushrooms.
namespace looks {

// Switches the first model off and one of all the models (the first included), chosen evenly, on.
// Returns its index, or -1 when there are none.
int ChooseModel(const std::vector<eng::Ref<eng::GameObject>>& models);

// The endless jelly squash of a model: from (sx, r·sy, sz) to (r·sx, sy, r·sz) and back, each way in
// `seconds` of game time, around the model's scale when it starts. Stepped by its bouncer's Update
// rather than as a tween, so a meadow full of slimes keeps no endless tweens alive.
class Squash {
public:
  Squash() = default;
  Squash(eng::Transform& model, float r, float seconds);
  // Advances by a game-time step and sets the model's scale.
  void Step(float delta);

private:
  eng::Ref<eng::GameObject> _model;
  eng::Vec3 _rest{1.f};
  float _r = 1.f;
  float _seconds = 1.f;
  float _elapsed = 0.f;
};

// A quick squash of the whole bouncer where it was hit, on real time, so it reads in slow motion too.
void Punch(eng::Transform& body);

} // namespace looks
