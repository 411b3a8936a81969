#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

// Where the praise words ("Great!", "Wow!") pop up over a good combo, now and then rather than on
// every one so they stay a treat.
class ZK_InscriptionSpawner : public eng::Component {
  ENG_TYPE(ZK_InscriptionSpawner)
public:
  // The spawner of the loaded scene, looked up on first use; null without one.
  static ZK_InscriptionSpawner* Instance();

  // With the chance of the rarity, makes an inscription here and plays its chime; returns whether
  // it did.
  bool TrySpawnInscription();

  float Rarity() const { return _rarity; }
  void SetRarity(float rarity) { _rarity = rarity; }

  void Reflect(eng::Fields& fields) override;

private:
  eng::ResourcePath _inscriptionTemplate; // a template carrying ZK_Inscription
  float _rarity = 0.3f;                   // 0..1: the chance of a try making one
};
