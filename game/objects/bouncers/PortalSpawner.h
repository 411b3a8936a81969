#pragma once

#include "game/objects/bouncers/BouncerSpawnerBase.h"

// Places now and then a portal over its chunk, never more than one among the live chunks.
class ZK_PortalSpawner : public ZK_OneOnMapSpawner<ZK_PortalSpawner> {
  ENG_TYPE(ZK_PortalSpawner)
public:
  static constexpr const char* TemplateField = "_portal";
};
