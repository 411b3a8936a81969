#pragma once

#include "game/objects/bouncers/BouncerSpawnerBase.h"

// Places now and then a bomb over its chunk, never more than one among the live chunks.
class ZK_BombSpawner : public ZK_OneOnMapSpawner<ZK_BombSpawner> {
  ENG_TYPE(ZK_BombSpawner)
public:
  static constexpr const char* TemplateField = "_bomb";
};
