/*
 * Gives bouncers their look and their motion. ChooseModel picks the visible model, Squash rewrites
 * a model's scale on each Step, and Punch runs a short tween on a hit. Squash and Punch both write
 * local scale, so they need different transforms to show together.
 */
#include "game/objects/bouncers/Looks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace looks {

int ChooseModel(const std::vector<eng::Ref<eng::GameObject>>& models) {
  if (models.empty())
    return -1;
  // Switched off before the draw, so that drawing index 0 simply turns it on again.
  if (models[0])
    models[0]->SetActive(false);
  const int index = eng::Random::Range(0, static_cast<int>(models.size()));
  if (eng::GameObject* chosen = models[static_cast<size_t>(index)].Get())
    chosen->SetActive(true);
  return index;
}

// The floor of 0.01 keeps Step from dividing by zero, and Step(0) puts the model in its starting
// pose at once.
Squash::Squash(eng::Transform& model, float r, float seconds)
    : _model(&model.Owner()), _rest(model.LocalScale()), _r(r), _seconds(std::max(seconds, 0.01f)) {
  Step(0.f);
}

void Squash::Step(float delta) {
  if (!_model)
    return;
  // Wrapping at a full cycle keeps the time small. With _seconds 2 and _elapsed 3, pass is 0.5 and
  // u is 0.5; for r 0.8 and rest scale 1 that gives 0.9 on each axis.
  _elapsed = std::fmod(_elapsed + delta, 2.f * _seconds);
  // 0 → 1 on the way out, 1 → 0 on the way back, eased at both ends.
  const float pass = _elapsed < _seconds ? _elapsed / _seconds : 2.f - _elapsed / _seconds;
  const float u = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * pass);
  const eng::Vec3 from{_rest.x, _r * _rest.y, _rest.z};
  const eng::Vec3 to{_r * _rest.x, _rest.y, _r * _rest.z};
  _model->GetTransform().SetLocalScale(from + (to - from) * u);
}

void Punch(eng::Transform& body) {
  // Earlier tweens are killed before the scale is read, so an old punch does not fight the new
  // one.
  eng::Tween::KillTarget(body.Owner(), true);
  const eng::Vec3 rest = body.LocalScale();
  eng::Sequence::Create()
      .Append(eng::Tween::Scale(body, eng::Vec3{1.35f * rest.x, 0.6f * rest.y, 1.35f * rest.z}, 0.08f))
      .Append(eng::Tween::Scale(body, rest, 0.3f).SetEase(eng::Ease::OutBack))
      .SetClock(eng::TweenClock::Real)
      .SetTarget(&body.Owner());
}

} // namespace looks
