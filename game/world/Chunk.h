#pragma once

#include "engine/core/Component.h"

// One equal-length piece of the endless world: the marker on a chunk template's root that the
// world lays ahead of the arrow and switches off behind it.
class ZK_Chunk : public eng::Component {
  ENG_TYPE(ZK_Chunk)
public:
  // Kept for the chunk pool to come; a chunk has no state of its own to reset.
  void Reset() {}
};
