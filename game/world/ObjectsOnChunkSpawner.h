#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/TuningTargets.h"

#include <array>

// What a chunk carries besides its terrain: the spawners of its monsters and bouncers, made with
// the chunk, and now and then an arrow pickup floating above it.
class ZK_ObjectsOnChunkSpawner : public eng::Component, public ZK_ObjectsOnChunkSpawnerStatics {
  ENG_TYPE(ZK_ObjectsOnChunkSpawner)
public:
  void Reflect(eng::Fields& fields) override;

  // Makes the spawners, in the order of the fields.
  void Awake() override;
  // Places an arrow pickup with the chance ArrowsProbabilityOfSpawn.
  void Start() override;

private:
  // The spawner templates in the order they are made; an empty path is a kind this chunk lacks.
  std::array<eng::ResourcePath*, 8> SpawnerTemplates();

  eng::ResourcePath _mashroomSpawner;
  eng::ResourcePath _balloonSpawner;
  eng::ResourcePath _slimeSpawner;
  eng::ResourcePath _bombSpawner;
  eng::ResourcePath _smallTrainSpawner;
  eng::ResourcePath _portalSpawner;
  eng::ResourcePath _mimikSpawner;
  eng::ResourcePath _trainSpawner;
  eng::ResourcePath _arrowResourceTemplate; // the pickup; empty: this chunk never carries one
  // The pickup's place in the chunk's own space, bounds included; min at most max on each axis.
  float _arrowMinX = -200.f;
  float _arrowMaxX = 200.f;
  float _arrowMinY = 75.f;
  float _arrowMaxY = 800.f;
};
