#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <vector>

// What a chunk carries besides its terrain: the spawners of its monsters and bouncers, made with
// the chunk, and now and then an arrow pickup floating above it.
class ZK_ObjectsOnChunkSpawner : public eng::Component {
  ENG_TYPE(ZK_ObjectsOnChunkSpawner)
public:
  void Reflect(eng::Fields& fields) override;

  // Makes the spawners, in list order.
  void Awake() override;
  // Places an arrow pickup with the active tuning's ArrowsProbabilityOfSpawnInEarth.
  void Start() override;

private:
  // The spawner templates of this chunk's kinds, made in this order. A new kind is a new entry in
  // the chunk's data, not a new field here.
  std::vector<eng::ResourcePath> _spawners;
  eng::ResourcePath _arrowResourceTemplate; // the pickup; empty: this chunk never carries one
  // The pickup's place in the chunk's own space, bounds included; min at most max on each axis.
  float _arrowMinX = -200.f;
  float _arrowMaxX = 200.f;
  float _arrowMinY = 75.f;
  float _arrowMaxY = 800.f;
};
