/*
 * Keeps one monster running ahead of the arrow and brings in the next once the arrow has flown the
 * current one's stop distance. Flight is measured from _startArrowPos, which moves up to the arrow
 * at each handover and back by any skipped distance. A skip longer than the rest of the current
 * run is carried to the next monster through _remainderSkippingDistance.
 */
#include "game/objects/monsters/MonsterSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/flight/Arrow.h"
#include "game/objects/monsters/Monster.h"
#include "game/objects/monsters/MonstersData.h"
#include "game/world/EndlessWorld.h"

ENG_REGISTER_COMPONENT(ZK_MonsterSpawner);

void ZK_MonsterSpawner::Reflect(eng::Fields& fields) {
  fields.Field("_QV_monstersData", _qvMonstersData);
  fields.Field("_targetMonster", _targetMonster);
}

ZK_Monster* ZK_MonsterSpawner::TargetMonster() const { return _targetMonster.Get(); }

// Published in Awake because monsters consult this list in their Start.
void ZK_MonsterSpawner::Awake() { ZK_MonstersData::Current = _qvMonstersData; }

void ZK_MonsterSpawner::Start() {
  if (auto* world = eng::Engine::FindObjectOfType<ZK_EndlessWorld>())
    world->OnSkipNoticeEvent.Subscribe(this, [this](float distance) { SkipDistance(distance); });
}

bool ZK_MonsterSpawner::FindArrow() {
  if (_arrowTransform)
    return true;
  _arrowTransform = eng::Ref<ZK_Arrow>(eng::Engine::FindObjectOfType<ZK_Arrow>());
  if (!_arrowTransform)
    return false;
  // A replacement arrow leaves the start position alone, so the distance keeps being measured from
  // the same place.
  if (_isFirstArrow) {
    _startArrowPos = _arrowTransform->GetTransform().Position();
    _isFirstArrow = false;
  }
  return true;
}

void ZK_MonsterSpawner::Update() {
  if (!_targetMonster || !FindArrow())
    return;
  const float arrowX = _arrowTransform->GetTransform().Position().x;
  if (_targetMonster->StopMovingDistance <= arrowX - _startArrowPos.x) {
    _targetMonster->HideFog();
    _targetMonster->IsStand = true;
    ShowNextMonster();
    if (!_targetMonster)
      return;
  }
  // Measured again: a new target starts from here, less any skip it took over.
  const float distance = arrowX - _startArrowPos.x;
  ZK_Monster& target = *_targetMonster;
  // A target whose stop distance a skip has made negative is not moved; the next Update stands it
  // where it is.
  if (distance < target.StopMovingDistance && target.StopMovingDistance > 0.f) {
    eng::Transform& t = target.GetTransform();
    const eng::Vec3 local = t.LocalPosition();
    t.SetLocalPosition({arrowX + target.OffsetXArrow, local.y, local.z});
    if (target.IsInit)
      target.ChangeScale(distance);
  }
}

void ZK_MonsterSpawner::ShowNextMonster() {
  if (_arrowTransform)
    _startArrowPos = _arrowTransform->GetTransform().Position();
  _targetMonster.Reset();
  // The cast keeps an empty list from wrapping: 0 - 1 gives -1 and the method returns with no
  // target. The last entry is not made here; of five, index 3 is the final one.
  if (!_qvMonstersData || _monsterNumber >= static_cast<int>(_qvMonstersData->Monsters.size()) - 1)
    return;
  const int index = _monsterNumber++;
  const ZK_MonsterData& entry = _qvMonstersData->Monsters[static_cast<std::size_t>(index)];
  eng::GameObject* made = eng::Loader::Instantiate(entry.MonsterTemplate.path, &GetTransform());
  ZK_Monster* monster = made ? made->GetComponent<ZK_Monster>() : nullptr;
  if (!monster) {
    eng::Log::Error("monster template {} made no ZK_Monster", entry.MonsterTemplate.path);
    return;
  }
  made->GetTransform().SetRotation(eng::Quat(1.f, 0.f, 0.f, 0.f));
  monster->OffsetXArrow = entry.OffsetXArrow;
  monster->StopMovingDistance = entry.StopMovingDistance;
  monster->SetStopCameraDistance(entry.StopCameraDistance);
  monster->CameraPosAfterShotShift = entry.CameraPosAfterShotShift;
  monster->ScaleIfShooted = entry.ScaleIfShooted;
  monster->MaxChildrenCount = index;
  _targetMonster = eng::Ref<ZK_Monster>(monster);

  // Needs MaxChildrenCount set already, since a complete monster gets that many kids written to
  // its entry.
  const bool complete = monster->IsAllChildrenCreated();
  monster->SetAllChildrenCreated(complete);
  if (complete)
    made->GetTransform().SetLocalScale(entry.ScaleIfShooted);
  // It grows back to full size while it runs (the monster takes half of this as its smallest).
  made->GetTransform().SetLocalScale(made->GetTransform().LocalScale() * 0.5f);
  if (_remainderSkippingDistance > 0.f)
    SkipDistance(_remainderSkippingDistance);
}

void ZK_MonsterSpawner::SkipDistance(float distance) {
  if (!_targetMonster || !FindArrow())
    return;
  const float flown = _arrowTransform->GetTransform().Position().x - _startArrowPos.x + distance;
  ZK_Monster& target = *_targetMonster;
  // With a stop distance of 1000, 300 flown and a skip of 1500, the flight counts as 1800: this
  // monster stops and 800 goes to the next. A skip that lands exactly on the distance takes the
  // other branch, and the <= in Update stops the monster.
  if (target.StopMovingDistance < flown) {
    _remainderSkippingDistance = flown - target.StopMovingDistance;
    // It stops at the next frame.
    target.StopMovingDistance = -10.f;
  } else {
    _startArrowPos.x -= distance;
    _remainderSkippingDistance = 0.f;
  }
}
