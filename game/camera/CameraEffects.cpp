#include "game/camera/CameraEffects.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"

ENG_REGISTER_COMPONENT(ZK_CameraEffects);

void ZK_CameraEffects::Reflect(eng::Fields& fields) {
  fields.Field("_slimeDropEffect", _slimeDropEffect);
  fields.Field("_goldCoinShower", _goldCoinShower);
}

void ZK_CameraEffects::ShowSlimeDropEffect() {
  if (_slimeDropEffect)
    _slimeDropEffect->Play();
}

void ZK_CameraEffects::ShowGoldCoinShower() {
  if (_goldCoinShower)
    _goldCoinShower->Play();
}
