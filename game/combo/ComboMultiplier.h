#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/AudioManager.h"

namespace eng {
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
} // namespace ui
} // namespace eng

// The combo booster picked up in flight (a portal's trail): for a while every bounce counts more,
// shown by a ring that empties with the time left and a spark running round it.
class ZK_ComboMultiplier : public eng::Component {
  ENG_TYPE(ZK_ComboMultiplier)
public:
  // The booster of the loaded scene, looked up on first use; null without one.
  static ZK_ComboMultiplier* Instance();

  // What one bounce adds to the combo: 1 unless a boost runs.
  int Value = 1;
  // A boost began, and a boost ran out (a boost replaced by another does not run out).
  eng::Event<> OnActivated, OnDeativated;

  // Starts a boost of `value` per bounce for `duration` seconds of real time, replacing one that
  // runs: a pick-up in slow motion lasts as long as one at full speed.
  void Activate(int value, float duration);
  // The boost runs.
  bool IsActive() const { return _active; }

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void OnDestroy() override;

private:
  eng::Routine Countdown(float duration);
  void ShowRemaining(float fraction);
  void SetOpacity(float alpha);
  void StopTrack();

  eng::Ref<eng::ui::Image> _countdownView; // a radial fill: the share of the boost left
  eng::Ref<eng::GameObject> _rotator;      // turned round the ring with the time left; shown while boosting
  eng::Ref<eng::ui::CanvasGroup> _group;   // found at creation on this object
  ZK_AudioManager::Track _track;           // the trail's loop while boosting; null otherwise
  eng::RoutineId _countdown;               // the boost's routine, for replacing it
  bool _active = false;                    // a boost runs
};
