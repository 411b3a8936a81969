#pragma once

#include "engine/core/Component.h"

// The agreement scene's controller: moves on at once when the agreement was accepted before.
class LevelMasterAgreement : public eng::Component {
  ENG_TYPE(LevelMasterAgreement)
public:
  // The controller of the loaded agreement scene, or null.
  static LevelMasterAgreement* Instance();
  void Awake() override;
  // Leaves for the opening or, when it was seen, the game.
  void Continue();

private:
  bool _continued = false; // a scene load is already asked for
};
