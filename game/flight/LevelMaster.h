#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunWide.h"
#include "game/base/SceneSingleton.h"

namespace eng {
class GameObject;
}
class ZK_EndlessWorld;

// The run controller of the game scene: prepares the scene, counts tries, starts the ambience,
// reports the start of a level, connects the bow's shots to the world (the camera follows them on
// its own), and offers the ways out of a run.
class ZK_LevelMaster : public ZK_SceneSingleton<ZK_LevelMaster> {
  ENG_TYPE(ZK_LevelMaster)
public:
  // Real seconds between the landing and the next try while no end screen takes over the run.
  static constexpr float NextTryDelay = 2.5f;

  // The window shown over the run, by class name (the window lives above the run layer).
  static constexpr const char* GameWindow = "ZK_WindowGame";

  // Read by the game window; nothing in a run changes it.
  static inline eng::RunWide<bool> IsFirstOpen{false};

  // Whether a run starting now offers an interstitial: every second process-wide shot count
  // (0, 2, 4 ...), once the tutorial is past its fourth step and when ads are on.
  static bool ShouldOfferInterstitial(int shotQuantity, int tutorialStep, bool adsEnabled);

  // The number of the current try, from 1; saved in the preference "Try" on every write.
  int TryQuantity();
  void SetTryQuantity(int value);

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The next try: counts it and reloads the scene.
  void ReloadZKGame();
  // Leaving the run for the menu, or for the next level: the scene stays loaded.
  void CloseZKGameOpenMenu();
  void CloseZKGameOpenNextLevel();
  // The arrow stuck and no end screen is in the game to take over: the next try follows after
  // NextTryDelay real seconds.
  void RunEnded();

  void OnFire(eng::GameObject* arrow);
  void OnLoad(eng::GameObject* arrow);

private:
  void LeaveRun();
  eng::Routine NextTryAfter(float seconds);

  eng::Ref<eng::GameObject> _camera; // the run camera's object; it follows the shots by itself
  eng::Ref<ZK_EndlessWorld> _ground;
  int _tryQuantity = -1; // not read from the preferences yet
  bool _leftRun = false; // the player left for the menu: nothing of this run counts any more
  eng::RoutineId _nextTry;
};
