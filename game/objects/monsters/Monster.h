#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Character.h"
#include "game/flight/ArrowTarget.h"
#include "game/objects/bouncers/StandingMonster.h"

#include <string>

namespace eng {
class Animator;
class GameObject;
class SpriteRenderer;
} // namespace eng

// A monster at the end of a shot: it runs ahead of the arrow growing from half to full size, stands
// once the arrow has flown its stop distance, and then either takes the arrow (it is shot: coins,
// its voice, the hit list) or, once every couple it can form has its kid, throws the arrow on.
class ZK_Monster : public ZK_ArrowTarget, public ZK_StandingMonster {
  ENG_TYPE(ZK_Monster)
public:
  // Monsters shown only once they have been shot (somewhere else than a run) at least once.
  static constexpr int HiddenUntilShotIds[] = {7, 10};
  // Found coins of a first shot: the first monster a player meets pays more.
  static constexpr int FirstShotCoinsOfMonsterOne = 100;
  static constexpr int FirstShotCoins = 50;
  // Real seconds between the hit sound and the monster's voice.
  static constexpr float VoiceDelaySeconds = 0.5f;
  // Seconds the fog takes to slide down once the monster stands, and the local height it ends at.
  static constexpr float FogSlideSeconds = 2.f;
  static constexpr float FogHiddenY = -15.f;

  // Authored.
  int ID = 0;                   // identity in saves, preferences and analytics
  eng::ResourcePath Icon;       // the picture the matching screen shows
  float StopMovingDistance = 0; // arrow flight while it runs ahead; the spawner copies it from the list
  eng::Vec3 CameraPosAfterShotShift{0.f};
  eng::Vec3 ScaleIfShooted{1.f};
  float OffsetXArrow = 3250.f;
  Character::CharacterType Type = Character::CharacterType::Dog;
  int MaxChildrenCount = 0; // kids it can have: its index in the list

  // State.
  bool IsStand = false;              // stopped running; bouncers overlapping it go
  bool IsInit = false;               // _minScale and _normalScale are known
  eng::Ref<eng::SpriteRenderer> Fog; // the fog sprite, taken from _fogTransform when made; may be empty

  bool IsStanding() const override { return IsStand; }

  void Reflect(eng::Fields& fields) override;
  // Takes its scale, fog and animator; a monster hidden until shot switches itself off.
  void Awake() override;
  // The children check, the bounce collider of a complete monster, and its growth range.
  void Start() override;

  // What the bow and the arrow need (ZK_ArrowTarget).
  bool AllChildrenCreated() const override { return _allChildrenCreated; }
  float StopCameraDistance() const override { return _stopCameraDistance; }
  eng::Vec3 CameraPosAfterShot() const override;
  // The arrow stuck into it: coins and the preference entry on the first shot, events, sounds, the
  // hit list, and the screen that follows (the matching screen, else the completion view).
  void Shoot() override;
  void DisableCollider() override;

  void SetStopCameraDistance(float distance) { _stopCameraDistance = distance; }
  const std::string& MonsterVoice() const { return _monsterVoice; }
  void SetAllChildrenCreated(bool value) { _allChildrenCreated = value; }

  // Kids. The preference entry "<ID>_Shoot" counts them once the monster has been shot.
  void AddNewChild();
  void SetFullChildren();
  // Runs the children check against the current list (setting the kids to full when complete).
  bool IsAllChildrenCreated();
  // How many kids the preference entry counts (0 when absent).
  int KidsCount() const;

  // Looks. The love animation; the fog sliding away (2 s, held while paused); the growth while
  // running, from half size at distance 0 to full size at the stop distance.
  void ShowLove();
  void HideFog();
  void ChangeScale(float distance);

private:
  eng::Routine SlideFog();

  eng::Ref<eng::GameObject> _fogTransform; // the fog sprite's node
  std::string _monsterVoice;               // clip played after the hit
  float _stopCameraDistance = 250.f;
  bool _allChildrenCreated = false;
  eng::Ref<eng::Animator> _animator; // the first among its children; may be empty
  eng::Vec3 _baseScale{1.f};
  eng::Vec3 _minScale{1.f};
  eng::Vec3 _normalScale{1.f};
};
