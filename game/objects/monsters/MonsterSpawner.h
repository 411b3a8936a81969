#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>

class ZK_Arrow;
class ZK_Monster;
class ZK_MonstersData;

// The run's monsters, one at a time: the current one runs ahead of the arrow until the arrow has
// flown its stop distance, then stands, and the next entry of the list (from index 2 up to the
// second to last) takes its place further on. One per game scene.
class ZK_MonsterSpawner : public eng::Component {
  ENG_TYPE(ZK_MonsterSpawner)
public:
  // The first list entry the spawner shows: entry 0 is the hit list's seed, entry 1 the monster
  // placed in the scene.
  static constexpr int FirstShownEntry = 2;

  void Reflect(eng::Fields& fields) override;
  // Makes its list the current one.
  void Awake() override;
  // Listens to the world's skips.
  void Start() override;
  // Moves, grows and stops the running monster.
  void Update() override;

  // The next entry's monster takes over as the target, or the target becomes empty when the list
  // has no more to show.
  void ShowNextMonster();
  // The world jumped ahead by a distance: the running monster comes that much sooner, and what it
  // had left over carries to the monsters after it.
  void SkipDistance(float distance);

  ZK_Monster* TargetMonster() const;
  int MonsterNumber() const { return _monsterNumber; }
  float RemainderSkippingDistance() const { return _remainderSkippingDistance; }
  const eng::Vec3& StartArrowPos() const { return _startArrowPos; }

private:
  // Finds the arrow when the spawner holds none; the first one found starts the first monster.
  bool FindArrow();

  std::shared_ptr<ZK_MonstersData> _qvMonstersData; // the run's list ("_QV_monstersData")
  eng::Ref<ZK_Monster> _targetMonster;              // running ahead; empty once the list is used up
  eng::Vec3 _startArrowPos{0.f};                    // arrow position when the target started running
  eng::Ref<ZK_Arrow> _arrowTransform;               // the flying arrow, found on demand
  int _monsterNumber = FirstShownEntry;             // next list entry to show
  float _remainderSkippingDistance = 0.f;           // skip left over for the next monster
  bool _isFirstArrow = true;
};
