#include "game/combo/ComboEffects.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "game/combo/ComboCounter.h"

ENG_REGISTER_COMPONENT(ZK_ComboEffects);

void ZK_ComboEffects::Reflect(eng::Fields& fields) { fields.Field("_effects", _effects); }

void ZK_ComboEffects::OnComboIncreased(int value, bool) { Play(value); }

void ZK_ComboEffects::Play(int value) {
  const int step = static_cast<int>(ZK_ComboCounter::ConvertQuantityToComboStep(value));
  const int index = step - static_cast<int>(ZK_ComboCounter::ComboStep::Static);
  if (index < 0 || index >= static_cast<int>(_effects.size()) || !_effects[index])
    return;
  // Stopped first so the burst fires again on a bounce within the same tier; the sparks already
  // out finish their flight.
  eng::ParticleSystem& effect = *_effects[index];
  effect.Stop();
  effect.Play();
}
