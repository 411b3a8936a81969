#include "game/world/ObjectsOnChunkSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/core/GameSettings.h"

ENG_REGISTER_COMPONENT(ZK_ObjectsOnChunkSpawner);

void ZK_ObjectsOnChunkSpawner::Reflect(eng::Fields& fields) {
  fields.Field("_spawners", _spawners);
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

void ZK_ObjectsOnChunkSpawner::Awake() {
  // An empty entry is skipped rather than refused, so a chunk can blank a kind without renumbering.
  for (const eng::ResourcePath& spawner : _spawners)
    if (!spawner.Empty())
      eng::Loader::Instantiate(spawner.path, &GetTransform());
}

void ZK_ObjectsOnChunkSpawner::Start() {
  // The chance is drawn even for a chunk without a pickup template, so the random sequence does
  // not depend on which chunks name one.
  const float chance = ZK_GameSettings::Current().ArrowsProbabilityOfSpawnInEarth;
  if (eng::Random::Value() >= chance || _arrowResourceTemplate.Empty())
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
