#pragma once

#include "engine/core/Component.h"

// An alternative entry point: gives a first arrow to a new player, then opens the opening or the
// game.
class ZK_Starter : public eng::Component {
  ENG_TYPE(ZK_Starter)
public:
  void Start() override;
};
