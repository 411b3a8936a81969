#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"
#include "game/base/SceneSingleton.h"

#include <vector>

namespace eng {
class Camera;
class GameObject;
class Transform;
} // namespace eng
class ZK_Arrow;
class ZK_ArrowTarget;
class ZK_CameraEffects;

// The run camera. It sits on a camera node whose parent, the camera outer, is a pivot: following
// the arrow attaches the outer to the arrow; framing changes are offsets of the camera inside the
// outer (pulling back while diving, at landing) or rotations of the outer (the roll that looks
// toward the earth by height). Smooth changes ease in and out on the real clock and stand still
// while the game is paused. It frames the shot by listening to the scene's bow: every push is
// followed, dives, monsters and the landing move the view.
class ZK_Camera : public ZK_SceneSingleton<ZK_Camera> {
  ENG_TYPE(ZK_Camera)
public:
  eng::Vec3 ReferenceOffsetPosition{0.f}; // rest position of the camera inside the outer
  bool SetViewSmoothlyActivated = false;  // a fixed view is being approached (never cleared)
  eng::Ref<ZK_Arrow> Arrow;               // the followed arrow

  eng::Transform* CameraOuter() const;
  eng::Camera* Camera() const;
  ZK_CameraEffects* Effect() const;

  // The camera node's local position inside the outer.
  eng::Vec3 OffsetPosition() const;
  void SetOffsetPosition(const eng::Vec3& value);

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  // Connects to the scene's bow (every object has woken by now).
  void Start() override;

  // Follows the arrow (on every fire event); later calls for the same arrow snap the camera back
  // to its rest offset.
  void Fallow(ZK_Arrow* arrow);
  // Detaches the outer from the arrow; the camera stays where it is.
  void StopFallow();
  // Flies the outer to a fixed world position over the given real seconds.
  void SetViewSmoothly(const eng::Vec3& position, float seconds);
  // Moves the camera to ReferenceOffsetPosition - distance; 0 seconds jumps at once.
  void ChangeCameraOffsetSmoothly(const eng::Vec3& distance, float seconds);
  // Turns the outer to a world rotation.
  void RotateCameraSmoothly(const eng::Quat& rotation, float seconds);
  // The height-dependent roll toward the earth, every frame until stopped.
  void StartLookTowardsEarth();
  void RotateToLookTowardsEarth(float seconds);
  // A field-of-view pulse: up by offset in a sixth of the time, then down to 30 degrees.
  void ShowShotEffect(float offset, float seconds);

  // The field of view every shot pulse ends at, in degrees.
  static constexpr float RestFieldOfView = 30.f;

  // The view of a landing: the outer turns to look down on the arrow, and the camera backs off to
  // LandingDistance world units with the arrow LandingArrowHeight of the way up from the middle of
  // the screen, above the result shown in the lower half. Close enough that the arrow reads at
  // every window shape, far enough that the ground around it shows.
  static constexpr float LandingDistance = 24.f;
  static constexpr float LandingArrowHeight = 0.3f;
  static constexpr float LandingSeconds = 1.f; // real seconds, settled before the tap is taken
  // The outer's world rotation, Euler degrees: down onto the arrow and from one side, so the shaft
  // shows and not only the feathers.
  static inline const eng::Vec3 LandingTurn{0.f, 40.f, -15.f};
  // The camera's place in the outer that frames the arrow so once the outer has the given world
  // rotation (the outer standing where it is now).
  eng::Vec3 LandingOffset(const eng::Vec3& arrow, const eng::Quat& outerRotation) const;

private:
  // The target roll of the outer for the followed arrow's height; false without an arrow.
  bool EarthRoll(float& roll) const;
  void SetOuterRoll(float roll);
  // What the bow and its arrows tell.
  void OnDive(bool diving);
  void OnTargetAhead(ZK_ArrowTarget& monster, bool sendsOn);
  void OnMonsterHit(ZK_ArrowTarget& monster);
  void OnLanded(const ZK_Arrow& arrow);
  void OnCloudRelaunch(bool starting);

  // The ease-in-out of a fraction, kept inside [0, 1].
  float Ease(float fraction) const;
  // The same for a share of time left; 0 for a change of no length.
  float Ease(float remaining, float seconds) const;

  eng::Routine LookTowardsEarth();
  eng::Routine RotateToEarth(float seconds);
  eng::Routine ChangeOffset(eng::Vec3 from, eng::Vec3 to, float seconds);
  eng::Routine RotateOuter(eng::Quat to, float seconds);
  eng::Routine FlyToView(eng::Vec3 position, float seconds);
  eng::Routine ShotEffect(float offset, float seconds);

  float _maxHeightLookTowardsEarth = 100.f;    // arrow height (world y) of the full upward roll
  float _minHeightLookTowardsEarth = 0.f;      // arrow height at and below which the roll is the lowest
  float _maxAngleLookTowardsEarth = 0.f;       // roll at the top height, degrees
  float _minAngleLookTowardsEarth = -6.f;      // roll at the bottom height, degrees
  eng::Ref<ZK_CameraEffects> _slimeDropEffect; // the screen effects; may be empty

  eng::AnimationCurve _easeInOut;         // (0, 0) to (1, 1) with flat ends, made in Awake
  eng::Ref<eng::GameObject> _cameraOuter; // the parent at creation; empty for a root camera
  eng::Ref<eng::Camera> _camera;          // on this object; may be empty

  // Stopping one of these stops that kind of change; the outer's rotations run untracked and stop
  // with StopAllRoutines.
  eng::RoutineId _lookRoutine; // the look toward the earth, or the turn into it
  eng::RoutineId _offsetRoutine;
  eng::RoutineId _shotEffectRoutine;
  eng::Vec3 _referenceBeforeRelaunch{0.f}; // the rest offset kept over a relaunch from the clouds
};
