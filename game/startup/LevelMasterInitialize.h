#pragma once

#include "engine/core/Component.h"

// The initialization scene's controller: creates the game master, waits a moment, then picks the
// agreement, the opening or the game from what the player has done before.
class LevelMasterInitialize : public eng::Component {
  ENG_TYPE(LevelMasterInitialize)
public:
  void Start() override;

  // Seconds of game time between creating the game master and moving on.
  static constexpr double WaitSeconds = 2.0;

private:
  eng::Routine Run();
};
