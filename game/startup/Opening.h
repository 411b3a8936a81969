#pragma once

#include "engine/core/Component.h"

// The opening scene: a short story before the first game, played once; its end starts the game.
// Seen once already (the player left during it), a tap skips it.
class ZK_Opening : public eng::Component {
  ENG_TYPE(ZK_Opening)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;
  void Update() override;
  // A tap ends the opening now: true once it has been watched before.
  bool Skippable() const { return _skippable; }
  // The end of the opening: the tutorial begins at step 1 and the game scene loads.
  void LoadGame();

private:
  eng::Routine PlayThrough();

  float _length = 6.f; // seconds of game time the opening runs before it ends by itself
  bool _loading = false;
  bool _skippable = false;
};
