#pragma once

#include "engine/core/Asset.h"

// The base of every data asset of the game: an authored, read-only record from "Data/".
class Data : public eng::Asset {
public:
  // Called once, when the registry first loads the asset.
  virtual void Init() {}
};
