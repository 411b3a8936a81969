/*
 * Fills one chunk with slimes, placing them on ground points drawn from a local copy of the
 * horizon list. The big slime takes its chance first, then the regular small ones, then the
 * extras. Each draw follows an empty check, so a short list means fewer slimes.
 */
#include "game/objects/bouncers/SlimeSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/core/GameSettings.h"
#include "game/flight/Bow.h"

ENG_REGISTER_COMPONENT(ZK_SlimeSpawner);

void ZK_SlimeSpawner::Reflect(eng::Fields& fields) {
  ZK_GroundSpawnerBase::Reflect(fields);
  fields.Field("_bigSlime", _bigSlime);
  fields.Field("_smallSlime", _smallSlime);
}

void ZK_SlimeSpawner::Spawn() {
  std::vector<float> points = _localHorizonPoints;
  if (eng::Random::Value() < BigSlimesProbabilityOfSpawn && !points.empty())
    PlaceSlime(_bigSlime, points);
  const int small = WorldX() < FewerSlimesFrom ? 2 : 1;
  for (int i = 0; i < small && !points.empty(); ++i)
    PlaceSlime(_smallSlime, points);
  if (!ExtrasDue())
    return;
  for (int i = 0; i < ExtraSlimes && !points.empty(); ++i)
    PlaceSlime(_smallSlime, points);
}

bool ZK_SlimeSpawner::ExtrasDue() {
  const ZK_Bow* bow = ZK_Bow::Instance();
  const float bounce = bow ? bow->Bounce : 0.f;
  const int powerStep = bow ? bow->PowerStep : 1;
  // Equality still counts as due. With a bounce of 1, nothing ignored and a threshold of 2, the
  // third due chunk raises the level to 1 and the sixth to 2, after which the extras stop.
  if (bounce - static_cast<float>(IgnoreBounceQuantity) < static_cast<float>(QuantitySpawners))
    return false;
  _counter += 1;
  const bool beforeSpace = powerStep < ZK_GameSettings::Current().StepForFirstSpace;
  const int threshold = beforeSpace ? 2 : (bounce > static_cast<float>(IgnoreBounceQuantity) ? 5 : 2);
  if (_counter > threshold) {
    QuantitySpawners += 1;
    _counter = 0;
  }
  return true;
}

void ZK_SlimeSpawner::PlaceSlime(const eng::ResourcePath& slime, std::vector<float>& points) {
  const float x = TakePoint(points);
  Place(slime, {x, 0.f, eng::Random::Range(_minZ, _maxZ)});
}
