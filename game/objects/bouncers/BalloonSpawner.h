#pragma once

#include "game/objects/bouncers/BouncerSpawnerBase.h"

// Places now and then a balloon over its chunk, more often once the power step reaches space.
class ZK_BalloonSpawner : public ZK_AirSpawnerBase {
  ENG_TYPE(ZK_BalloonSpawner)
public:
  void Reflect(eng::Fields& fields) override;

protected:
  void Spawn() override;

private:
  eng::ResourcePath _balloon;
};
