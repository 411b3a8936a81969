#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunWide.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class GameObject;
}
class ZK_Bow;

// The finger that points at an affordable upgrade when the last shot was fired without buying one
// that could have been bought. The observation is made at each launch and carried into the next
// try's scene, where one finger shows until the player buys something.
class ZK_ImprovementReminder : public eng::Component {
  ENG_TYPE(ZK_ImprovementReminder)
public:
  enum class Finger { None, Power, Bounce, Income };

  // Whether the last launch left an affordable upgrade unbought; survives scene reloads.
  static inline eng::RunWide<bool> _shotButCanImprove{false};

  // Which finger to show for what is affordable (I income, P power, B bounce). `draw` is a uniform
  // draw in [0, 1], only read when both power and bounce are affordable (NeedsDraw).
  static Finger Choose(bool income, bool power, bool bounce, float draw);
  static bool NeedsDraw(bool power, bool bounce) { return power && bounce; }

  void Reflect(eng::Fields& fields) override;
  void Start() override;
  // A window kept across a scene load starts over with the new scene's bow.
  void Update() override;

  // Hides every finger and notes that the player improved since the last launch (each upgrade's
  // Improved).
  void HideReminder();
  // The finger showing, None when all are hidden.
  Finger Shown() const;

private:
  // Listens to the scene's upgrades and, after two frames, its bow; shows a finger when one is due.
  void Arm();
  eng::Routine Begin();
  void OnLaunch();
  void ShowFinger(Finger finger);
  void HideFingers();
  eng::GameObject* FingerObject(Finger finger) const;
  // The first-run tutorial is still teaching the shot (its steps up to 4).
  static bool TutorialTeachesTheShot();

  eng::Ref<eng::GameObject> _finger1; // points at Income
  eng::Ref<eng::GameObject> _finger2; // points at Power
  eng::Ref<eng::GameObject> _finger3; // points at Bounce
  eng::Ref<ZK_Bow> _bow;              // the bow of the scene the reminder was armed in
  eng::Ref<eng::Component> _armedIn;  // that scene's power upgrade: gone once the scene is
  bool _currentImprovement = false;   // something was bought since the last launch
  eng::TweenHandle _bob;              // the showing finger's nudge
  eng::RoutineId _begin;              // the wait before the launch is listened to
};
