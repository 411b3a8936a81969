#pragma once

#include "engine/core/Component.h"

// A solid surface of the world the arrow sticks into when it touches it (terrain, rocks, trunks).
class ZK_Ground : public eng::Component {
  ENG_TYPE(ZK_Ground)
};
