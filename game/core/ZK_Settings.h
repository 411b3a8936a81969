#pragma once

#include "engine/core/Fields.h"
#include "game/core/Data.h"

// The build flags. The shipped game is always the full game with the ZK content unlocked; the
// asset's fields only mirror into static copies for authoring.
class ZK_Settings : public Data {
  ENG_TYPE(ZK_Settings)
public:
  void Reflect(eng::Fields& fields) override {
    fields.Field("_isFullGame", _isFullGame);
    fields.Field("_autoUnlockZK", _autoUnlockZK);
  }

  static constexpr bool IsFullGame() { return true; }
  static constexpr bool AutoUnlockZK() { return true; }

private:
  bool _isFullGame = true;
  bool _autoUnlockZK = true;
};
