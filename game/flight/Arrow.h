#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunWide.h"
#include "game/ui/AudioManager.h"

namespace eng {
class GameObject;
class MeshRenderer;
class Rigidbody;
class Transform;
} // namespace eng
class Vibration;
class ZK_ArrowCollider;
class ZK_ArrowTarget;
class ZK_ArrowTrails;
class ZK_Bow;

// The flying arrow: a physics body with gravity, pushed by impulses (the launch, every bouncer)
// and otherwise ballistic. After the apex it slumps with a capped fall speed; while slumping the
// player can hold to dive at a fixed steep velocity, which bouncers turn into extra push. The
// flight ends sticking into the ground (the run's end) or a monster.
class ZK_Arrow : public eng::Component {
  ENG_TYPE(ZK_Arrow)
public:
  enum class FlyingStep { Static = 0, Ascent = 1, Slump = 2, Diving = 3 };

  // Each axis of a push, before the load is applied, is kept in [0, MaxPushPerAxis].
  static constexpr float MaxPushPerAxis = 5.f;
  // Dive value gained per second of real diving.
  static constexpr float DiveGainPerSecond = 1.5f;

  // Real seconds the arrow quivers in the ground after it strikes: a snap, not a wait.
  static constexpr float LandingShakeSeconds = 0.45f;

  // The model grows to this scale once it is in the ground, so the landing view shows it well.
  static constexpr float LandedModelScale = 1.6f;

  // Second-wind offer needs at least this combo at the landing.
  static constexpr int SecondWindCombo = 4;

  eng::Event<> OnHitEvent; // the arrow stuck into the ground

  bool IsActive = false; // in flight: set by every push, cleared when it sticks
  eng::Vec3 Direction{0.f};
  bool StickIn = false;
  FlyingStep Step = FlyingStep::Static;
  bool AutoRotateModel = true;
  eng::Ref<ZK_Bow> Bow;
  float StartX = 0.f;

  eng::Transform* Sharper() const;
  eng::Transform* Model() const;
  eng::Rigidbody* Rigid() const;
  ZK_ArrowTrails* ArrowTrails() const;
  ZK_ArrowCollider* ArrowCollider() const;

  // Horizontal distance from the first push, plus the distance the world skipped.
  float Distance() const;
  // The engine's time scale; writing sets the run speed through the time service.
  static float Speed();
  static void SetSpeed(float v);

  float DivingTime() const { return _divingTime; }
  // Stores the value and shows the wind diving trail from 1 on, else the diving trail.
  void SetDivingTime(float value);

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // A fresh impulse: each axis clamp(d × power, 0, 5) × load.
  void Push(const eng::Vec3& direction, float power, float loadPercent);
  // Switches the collider off for 0.2 s of real time, unless it is locked off.
  void DisableColliderOnTime();
  // Static: no velocity, no gravity. Either way the step becomes Static.
  void SetStatic(bool a);
  // Holds the arrow still for good where it is: no flight, no gravity, no landing to come.
  void Hold();
  void StartDiving();
  void StopDiving();
  // Flies straight to a point on a monster, then sticks into it or bounces off it.
  void MoveToMonster(const eng::Vec3& target, ZK_ArrowTarget* monster, bool changeSounds, float speed);
  void HideArrow();
  void ShowArrow();
  void StopFlySounds();
  void ShowDiveInfo();
  void HideDiveInfo();

  // The contact handlers the collider forwards to.
  void OnSolidContact(const eng::Contact& contact);
  void OnZoneEntered(eng::Collider& other);

  float ArrowRotationSpeed() const { return _arrowRotationSpeed; }

private:
  // The flight is over: the arrow stays where it is, time runs normally, its sounds stop.
  void Stick();
  void CollideWithGround();
  void CollideWithMonster(ZK_ArrowTarget& monster);
  void BounceOffMonster(ZK_ArrowTarget& monster);
  void StartSlump(const eng::Vec3& velocity);
  void StopFlightRoutines();
  // The monster flown to is gone: gravity again, the collider on, the player steering.
  void ReleaseFromTarget();
  void Vibrate(int milliseconds);
  // The run's end once the arrow is in the ground: the second wind, the completion view, or the
  // level master's next try.
  void EndRun();

  eng::Routine FlySlump(eng::Vec3 velocity);
  eng::Routine FlyDiving();
  eng::Routine RotateArrow();
  eng::Routine MoveTo(eng::Vec3 target, eng::Ref<ZK_ArrowTarget> monster, bool changeSounds, float speed);
  eng::Routine ShakeArrow();

  eng::Ref<eng::GameObject> _sharper; // the tip
  eng::Ref<eng::GameObject> _model;   // the visible model
  eng::Ref<eng::Rigidbody> _rigid;
  eng::Ref<eng::GameObject> _arrowEdge;     // pivot of the landing shake
  eng::Ref<eng::MeshRenderer> _modelMesh;   // blend shape 0 hides the tip
  eng::Ref<eng::GameObject> _rotationModel; // spins about the flight axis
  eng::Ref<ZK_ArrowTrails> _arrowTrails;
  eng::Ref<ZK_ArrowCollider> _arrowCollider;
  eng::Ref<Vibration> _vibro;

  float _divingTime = 0.f;
  eng::Vec3 _lastVelocity{0.f};
  bool _isFirstPush = true;
  float _arrowRotationSpeed = 0.f; // degrees per second
  ZK_AudioManager::Track _arrowFlightFastTrack;
  ZK_AudioManager::Track _arrowTowardsTargetTrack;

  eng::RoutineId _moveToMonster;
  eng::RoutineId _rotate;
  eng::RoutineId _slump;
  eng::RoutineId _dive;
};
