#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

// A partner slot of the matching screen: the monster its button offers.
class ZK_MonstersMatchingIcon : public eng::Component {
  ENG_TYPE(ZK_MonstersMatchingIcon)
public:
  // The monster shown in the slot; -1: the slot shows none.
  int MonsterId = -1;

  void Reflect(eng::Fields& fields) override;
};
