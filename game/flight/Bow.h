#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RunWide.h"
#include "engine/tween/TweenHandle.h"
#include "game/base/SceneSingleton.h"
#include "game/core/BowTuning.h"

namespace eng {
struct PointerInput;
class GameObject;
class MeshRenderer;
class ParticleSystem;
} // namespace eng
class ClickHandler;
class Vibration;
class ZK_Arrow;
class ZK_ArrowTarget;
class ZK_BowTutorial;
class ZK_PowerImprovement;

// The scene's bow. It holds one loaded arrow, turns the player's drag on the touch area into a
// tension between 0 and 1 and on release launches the arrow with a push of Power × Tension. While
// the arrow flies it reads press and release as dive commands and looks ahead of the arrow for
// targets. Its public fields are the shot state the camera, the world and the result screens read.
//
// The bow is the run's channel: it and its arrows publish what happens in a shot through the events
// below, and the camera, the world, the trails and the screens over the run subscribe (with their
// own lifetime, see eng::Event). Nothing in the bow or the arrow calls into those listeners.
class ZK_Bow : public ZK_SceneSingleton<ZK_Bow> {
  ENG_TYPE(ZK_Bow)
public:
  // Tension a drag must exceed to launch on release (and to start the stretching sound).
  static constexpr float ReleaseThreshold = 0.1f;

  // Blend-shape weight (of 100) the bow bends by as soon as the touch area takes a press, so a
  // press below the release threshold still shows it registered.
  static constexpr float PressBend = 6.f;

  // Releases since the process started; never saved.
  static inline eng::RunWide<int> ShotQuantity{0};

  // What happens in a shot. The arrow raises the flight events through its bow.
  eng::Event<eng::GameObject*> OnFireEvent; // raised by the arrow on every push (launch and bounces)
  eng::Event<eng::GameObject*> OnLoadEvent; // a new arrow was loaded
  // The player let a drawn arrow go: raised once per shot, after the launch push (bounces and the
  // relaunch from the clouds push without a release).
  eng::Event<ZK_Arrow&> OnReleaseEvent;
  eng::Event<float> OnAimingEvent; // the new tension, on every drag update
  // A press on the touch area took the loaded arrow's string (true), or that press ended (false).
  eng::Event<bool> OnPressEvent;
  eng::Event<ZK_Arrow&, bool> OnDiveEvent; // a dive began (true) or ended (false)
  eng::Event<bool> OnDiveHintEvent;        // the "hold to dive" hint should show (true) or hide
  // The look-ahead found a monster to fly into: sendsOn when it will bounce the arrow on (all its
  // children made), else the arrow will stick into it.
  eng::Event<ZK_Arrow&, ZK_ArrowTarget&, bool> OnTargetAheadEvent;
  eng::Event<ZK_Arrow&, ZK_ArrowTarget&> OnMonsterHitEvent;    // the arrow stuck into a monster
  eng::Event<ZK_Arrow&, ZK_ArrowTarget&> OnMonsterBounceEvent; // a monster sent the arrow on
  // The arrow stuck into the ground: raised after the run's end was decided, before the shake.
  eng::Event<ZK_Arrow&> OnLandedEvent;
  eng::Event<int> OnCoinsFoundEvent;            // coins found in the run (a monster bounce)
  eng::Event<int, eng::Vec3> OnCoinEffectEvent; // coins flying from a world point to the wallet
  // The second wind relaunches from above the clouds: raised with true before the fresh arrow is
  // launched and with false once it flies.
  eng::Event<bool> OnCloudRelaunchEvent;

  bool IsFirstFire = true;                 // until the scene's first arrow has been released
  eng::Ref<ZK_Arrow> CurrentArrow;         // loaded, not yet released
  eng::Ref<ZK_Arrow> CurrentArrowReleased; // in flight, or the last one released
  BowTuning Tuning;                        // read from the scene's tuning when the bow wakes
  float Power = 1.15f;                     // shot strength (the power rule at step 1 until launch)
  int PowerStep = 1;                       // the bought power step, as of the last launch
  float Bounce = 0.f;                      // bounce upgrade level (step - 1), read from the upgrade
  float Tension = 0.f;                     // current draw, 0..1
  bool CanControllArrow = true;            // hold/release steer the dive and the look-ahead runs
  bool CheckAhead = true;                  // the look-ahead ray is cast

  eng::Vec2& FirstFlyDirection() { return Tuning.FirstFlyDirection; }
  float FixYvelocityAscent() const { return Tuning.FixYvelocityAscent; }
  eng::Vec2 FixVelocityDiving() const { return Tuning.FixVelocityDiving; }

  // Power × Tension at or above the high threshold.
  bool PowerIsHigh() const { return Tuning.ThresholdPowerIsHigh <= Power * Tension; }
  // Not high, and Power × Tension above the middle threshold.
  bool PowerIsMiddle() const { return !PowerIsHigh() && Power * Tension > Tuning.ThresholdPowerIsMiddle; }

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Sets the draw from a drag value (clamped to 0..1); nothing without a loaded arrow.
  void Press(float a);
  // Launches the loaded arrow; nothing without one.
  void Release();
  // Loads an arrow if none is loaded.
  void TryLoad();
  // Leaving the game: the flying (or a freshly loaded) arrow is pushed with nothing, so it stops
  // where it is; the caller then sets the time back to normal.
  void TryResetStatic();
  // The power upgrade's feedback: a puff and a bounce of the bow model; ignored while one runs.
  void ShowUpgradeEffect();
  // The second wind: a fresh arrow launched from above the clouds where the old one was.
  void PushFromClouds();

  // The power a launch uses for the bought step (the boss gate and the space cap applied), set
  // into Power; PowerStep becomes the bought step. Public for the upgrade screen's preview.
  void ApplyLaunchPower();
  // The power a launch at the bought step would use, without changing the bow.
  float LaunchPowerFor(int boughtStep) const;
  // The step a launch at the bought step flies at (the boss gate and the space cap applied).
  int LaunchStepFor(int boughtStep) const;

  float TapSize() const { return _tapSize; }
  float TapScale() const { return _tapScale; }
  eng::Transform* ArrowContainer() const;

private:
  void Load();
  // Power and PowerStep as the power upgrade last applied them.
  void TakePower(const ZK_PowerImprovement& improvement);
  void HandleInput();
  void HandleDraw(const eng::PointerInput& input, ZK_BowTutorial* tutorial);
  void HandleDive(const eng::PointerInput& input);
  bool TakesPress(eng::Vec2 screen) const;
  eng::Vec3 TapPoint(eng::Vec2 screen) const; // on the camera's near plane
  void DrawTo(eng::Vec2 screen, ZK_BowTutorial* tutorial);
  // The press ended without a shot (cancelled, or while the bow may not be used).
  void LetDown();
  void ShowPressTaken();
  // The blend shape for the draw, bent at least by PressBend while a press holds the string.
  void ShowDraw();
  void LookAhead(ZK_Arrow& arrow);
  void Launch(ZK_Arrow& arrow, float power, float load);

  eng::Ref<eng::MeshRenderer> _bowMesh;         // blend shape 0 shows the draw
  eng::Ref<eng::GameObject> _arrowContainer;    // parent of a newly loaded arrow
  eng::Ref<eng::GameObject> _minPos;            // arrow position at tension 0
  eng::Ref<eng::GameObject> _maxPos;            // arrow position at tension 1
  eng::ResourcePath _arrowTemplate;             // template of a new arrow
  float _rayDistance = 400.f;                   // length of the look-ahead ray
  float _tapSize = 12.f;                        // dead length of a drag, world units
  float _tapScale = 4.f;                        // drag-to-tension factor
  eng::Ref<eng::ParticleSystem> _upgradeEffect; // played on a power upgrade
  eng::Ref<eng::GameObject> _bowModelTransform; // the bow model, scaled by the upgrade effect
  eng::Vec3 _bowModelScale{1.f};                // its scale at creation
  eng::TweenHandle _upgradeEffectSequence;      // the running upgrade animation, if any
  bool _clicked = false;                        // a press on the touch area not yet released
  eng::Vec3 _startTapPos{0.f};
  eng::Vec3 _currentTapPos{0.f};
  float _tapLength = 0.f;
  eng::Vec2 _drawnAt{0.f};              // screen point of the last draw update
  bool _drewThisFrame = false;          // an event of this frame already drew
  eng::Ref<ClickHandler> _clickHandler; // the touch area whose presses draw the bow
  eng::Ref<Vibration> _vibro;
  float _lastTension = 0.f;
};
