#pragma once

#include "engine/core/Component.h"

#include <string>

// The first scene's controller: hands over to the initialization scene at once.
class LevelMasterSplash : public eng::Component {
  ENG_TYPE(LevelMasterSplash)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;
  // Loads the intro scene instead (not used on start).
  void LoadIntro();

private:
  std::string _introScene;
  std::string _iosScene;
  std::string _androidScene; // the desktop build takes this branch
};
