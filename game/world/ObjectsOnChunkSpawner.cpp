#include "game/world/ObjectsOnChunkSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(ZK_ObjectsOnChunkSpawner);

void ZK_ObjectsOnChunkSpawner::Reflect(eng::Fields& fields) {
  fields.Field("_mashroomSpawner", _mashroomSpawner);
  fields.Field("_balloonSpawner", _balloonSpawner);
  fields.Field("_slimeSpawner", _slimeSpawner);
  fields.Field("_bombSpawner", _bombSpawner);
  fields.Field("_smallTrainSpawner", _smallTrainSpawner);
  fields.Field("_portalSpawner", _portalSpawner);
  fields.Field("_mimikSpawner", _mimikSpawner);
  fields.Field("_trainSpawner", _trainSpawner);
  fields.Field("_arrowResourceTemplate", _arrowResourceTemplate);
  fields.Field("_arrowMinX", _arrowMinX);
  fields.Field("_arrowMaxX", _arrowMaxX);
  if (_arrowMinX > _arrowMaxX)
    fields.Context().Fail("_arrowMinX is at most _arrowMaxX");
  fields.Field("_arrowMinY", _arrowMinY);
  fields.Field("_arrowMaxY", _arrowMaxY);
  if (_arrowMinY > _arrowMaxY)
    fields.Context().Fail("_arrowMinY is at most _arrowMaxY");
}

std::array<eng::ResourcePath*, 8> ZK_ObjectsOnChunkSpawner::SpawnerTemplates() {
  return {&_mashroomSpawner,   &_balloonSpawner, &_slimeSpawner, &_bombSpawner,
          &_smallTrainSpawner, &_portalSpawner,  &_mimikSpawner, &_trainSpawner};
}

void ZK_ObjectsOnChunkSpawner::Awake() {
  for (const eng::ResourcePath* spawner : SpawnerTemplates())
    if (!spawner->Empty())
      eng::Loader::Instantiate(spawner->path, &GetTransform());
}

void ZK_ObjectsOnChunkSpawner::Start() {
  // The chance is drawn even for a chunk without a pickup template, so the random sequence does
  // not depend on which chunks name one.
  if (eng::Random::Value() >= ArrowsProbabilityOfSpawn || _arrowResourceTemplate.Empty())
    return;
  eng::GameObject* pickup = eng::Loader::Instantiate(_arrowResourceTemplate.path, &GetTransform());
  if (!pickup)
    return;
  const float x = eng::Random::Range(_arrowMinX, _arrowMaxX);
  const float y = eng::Random::Range(_arrowMinY, _arrowMaxY);
  eng::Transform& place = pickup->GetTransform();
  place.SetLocalPosition({x, y, 0.f});
  // Upright whatever the chunk's turn, so every pickup reads the same on screen.
  place.SetRotation(eng::Quat{1.f, 0.f, 0.f, 0.f});
}
