#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/Data.h"

// The love cut scene's data asset. It carries nothing yet: the scene's numbers live on its
// controller, and the type is kept so authored files naming it still load.
class ZK_SexCutSceneData : public Data {
  ENG_TYPE(ZK_SexCutSceneData)
public:
  void Reflect(eng::Fields&) override {}
};
