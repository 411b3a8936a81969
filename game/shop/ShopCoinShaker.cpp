#include "game/shop/ShopCoinShaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

ENG_REGISTER_COMPONENT(ZK_ShopCoinShaker);

namespace {

// A 10 s shake of strength 6 played at an eighth of its speed: 80 s long, its ten direction
// changes a second slowed to about one.
constexpr float ShakeSeconds = 10.f / 0.125f;
constexpr float Strength = 6.f;
constexpr int Vibrato = 1;
constexpr float Randomness = 90.f;

} // namespace

void ZK_ShopCoinShaker::Start() {
  eng::Tween::ShakePosition(Owner().GetTransform(), ShakeSeconds, eng::Vec3{Strength, Strength, Strength},
                            Vibrato, Randomness, false)
      .SetLoops(-1);
}
