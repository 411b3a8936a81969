/*
 * Decides once per chunk what a spawner puts on it and where. Start calls the derived Spawn a
 * single time; Spawn tests the distance and the chance, draws a point in the chunk's own space and
 * hands it to Place, which makes the bouncer as a child of the spawner. The air base draws from a
 * box, the ground base from a list of x positions and a range of z.
 */
#include "game/objects/bouncers/BouncerSpawnerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "game/world/EndlessWorld.h"

void ZK_BouncerSpawnerBase::Reflect(eng::Fields& fields) {
  fields.Field("_startSpawnDistance", _startSpawnDistance);
  fields.Field("_bouncerIcons", _bouncerIcons);
}

void ZK_BouncerSpawnerBase::Start() {
  // A chunk that is hidden and shown again keeps what it got the first time.
  if (_decided)
    return;
  // Set whatever Spawn decides, so a failed roll is final too and showing the chunk again gives no
  // second try.
  _decided = true;
  Spawn();
}

int ZK_BouncerSpawnerBase::StartSpawnDistance() const {
  // With a start distance of 500 and a skip of 120 the result is 380; a skip larger than the start
  // distance makes it negative.
  return static_cast<int>(static_cast<float>(_startSpawnDistance) -
                          static_cast<float>(ZK_EndlessWorld::SkipDistance));
}

float ZK_BouncerSpawnerBase::WorldX() const { return GetTransform().Position().x; }

// Returns null for an empty path or a failed load, so callers test the result before turning the
// bouncer. Only the position is set here; rotation is left to them.
eng::GameObject* ZK_BouncerSpawnerBase::Place(const eng::ResourcePath& bouncer, const eng::Vec3& local) {
  if (bouncer.Empty())
    return nullptr;
  eng::GameObject* made = eng::Loader::Instantiate(bouncer.path, &GetTransform());
  if (made)
    made->GetTransform().SetLocalPosition(local);
  return made;
}

void ZK_AirSpawnerBase::Reflect(eng::Fields& fields) {
  ZK_BouncerSpawnerBase::Reflect(fields);
  fields.Field("_minX", _minX);
  fields.Field("_maxX", _maxX);
  fields.Field("_minY", _minY);
  fields.Field("_maxY", _maxY);
  fields.Field("_minZ", _minZ);
  fields.Field("_maxZ", _maxZ);
  // Equal bounds pass and pin that axis to one value.
  if (_minX > _maxX || _minY > _maxY || _minZ > _maxZ)
    fields.Context().Fail("each minimum is at most its maximum");
}

eng::Vec3 ZK_AirSpawnerBase::RandomPoint() const {
  const float x = eng::Random::Range(_minX, _maxX);
  const float y = eng::Random::Range(_minY, _maxY);
  const float z = eng::Random::Range(_minZ, _maxZ);
  return {x, y, z};
}

void ZK_GroundSpawnerBase::Reflect(eng::Fields& fields) {
  ZK_BouncerSpawnerBase::Reflect(fields);
  fields.Field("_localHorizonPoints", _localHorizonPoints);
  fields.Field("_minZ", _minZ);
  fields.Field("_maxZ", _maxZ);
  if (_minZ > _maxZ)
    fields.Context().Fail("_minZ is at most _maxZ");
}

// The list must not be empty. The point is removed from the caller's list, so later calls cannot
// pick the same entry: from 10, 20, 30 with index 1 it returns 20 and leaves 10, 30.
float ZK_GroundSpawnerBase::TakePoint(std::vector<float>& points) {
  const int index = eng::Random::Range(0, static_cast<int>(points.size()));
  const float x = points[static_cast<size_t>(index)];
  points.erase(points.begin() + index);
  return x;
}

// Unlike TakePoint, this leaves the list as it is, so repeated calls can return the same x. An
// empty list gives x 0.
eng::Vec3 ZK_GroundSpawnerBase::RandomPoint(float y) const {
  const int index = eng::Random::Range(0, static_cast<int>(_localHorizonPoints.size()));
  const float x = _localHorizonPoints.empty() ? 0.f : _localHorizonPoints[static_cast<size_t>(index)];
  return {x, y, eng::Random::Range(_minZ, _maxZ)};
}

void ZK_AirSpawnerBase::PlaceOneOnMap(const eng::ResourcePath& bouncer, float quantityOnMap,
                                      int maxQuantityOnMap, float probability) {
  // The limit and the distance come first, so no random number is drawn when either rules the
  // bouncer out. With a maximum of 1, one live bouncer is enough to stop here.
  if (quantityOnMap >= static_cast<float>(maxQuantityOnMap) || !ReachedStartDistance() ||
      eng::Random::Value() >= probability)
    return;
  // Clears any turn of the template, so the bouncer lines up with its chunk.
  if (eng::GameObject* made = Place(bouncer, RandomPoint()))
    made->GetTransform().SetLocalRotation(eng::Quat{1.f, 0.f, 0.f, 0.f});
}

void ZK_GroundSpawnerBase::PlaceWithChance(const eng::ResourcePath& bouncer, float probability, float y) {
  // No limit on live bouncers applies here, and a probability of 0 never places one.
  if (!ReachedStartDistance() || !(eng::Random::Value() < probability))
    return;
  Place(bouncer, RandomPoint(y));
}
