#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace eng {
class GameObject;
}

// An intro scene the splash can be set to show: it moves on after a delay, or when the player
// confirms skipping it.
class LevelMasterIntro : public eng::Component {
  ENG_TYPE(LevelMasterIntro)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;

  // Skip asks for confirmation; yes leaves, no goes back.
  void Skip();
  void YesSkip();
  void NoSkip();
  // Leaves the intro, once: remembers it was seen and loads the next scene.
  void Load();

private:
  eng::Routine WaitForEnd();

  eng::Ref<eng::GameObject> _skipButton;
  eng::Ref<eng::GameObject> _skipButtonYes;
  eng::Ref<eng::GameObject> _skipButtonNo;
  std::string _androidScene;
  std::string _iosScene;
  float _startDelay = 5.f; // seconds of game time before the intro leaves by itself
  bool _load = false;      // Load() ran
};
