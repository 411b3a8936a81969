/*
 * Rolls a chance to create an inscription under this object and plays a chime with it; the chance
 * comes from data and is checked as it is read.
 */
#include "game/combo/InscriptionSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/ui/AudioManager.h"

ENG_REGISTER_COMPONENT(ZK_InscriptionSpawner);

ZK_InscriptionSpawner* ZK_InscriptionSpawner::Instance() {
  static eng::Ref<ZK_InscriptionSpawner> instance;
  if (!instance)
    instance = eng::Engine::FindObjectOfType<ZK_InscriptionSpawner>();
  return instance.Get();
}

void ZK_InscriptionSpawner::Reflect(eng::Fields& fields) {
  fields.Field("_inscriptionTemplate", _inscriptionTemplate);
  fields.Field("_rarity", _rarity);
  // The field is named before the failure is raised, so that the error can point at it.
  if (_rarity < 0.f || _rarity > 1.f) {
    eng::LoadContext& context = fields.Context();
    context.field = "ZK_InscriptionSpawner._rarity";
    context.Fail("rarity must be 0 to 1");
  }
}

bool ZK_InscriptionSpawner::TrySpawnInscription() {
  // With a rarity of 0.3 a draw of 0.25 makes an inscription and 0.7 does not.
  if (eng::Random::Value() > _rarity)
    return false;
  eng::Loader::Instantiate(_inscriptionTemplate.path, &GetTransform());
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot("QV_comboMessage");
  return true;
}
