#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/RunWide.h"

#include <vector>

namespace eng {
class GameObject;
}

// A chunk's spawner of one bouncer kind: made with the chunk, it decides once, when it first
// becomes active, whether and where its bouncers appear on that chunk. A kind stays away until the
// run has come StartSpawnDistance far, so the kinds arrive one after another as runs grow longer.
class ZK_BouncerSpawnerBase : public eng::Component {
public:
  static constexpr int DefaultStartSpawnDistance = 40000;

  void Reflect(eng::Fields& fields) override;
  void Start() override;

  // The distance along the run the kind first appears at, less the distance a strong shot skipped
  // (the world's x does not count skipped chunks), truncated toward zero.
  int StartSpawnDistance() const;
  // The icons the road line shows for this kind.
  const std::vector<eng::ResourcePath>& BouncerIcons() const { return _bouncerIcons; }

protected:
  // The kind's one decision for this chunk.
  virtual void Spawn() = 0;
  // The spawner's own world x: how far along the run its chunk lies.
  float WorldX() const;
  bool ReachedStartDistance() const { return WorldX() >= static_cast<float>(StartSpawnDistance()); }
  // A bouncer made from the template as a child of the spawner at a point of its local space; null
  // when the template does not load.
  eng::GameObject* Place(const eng::ResourcePath& bouncer, const eng::Vec3& local);

  int _startSpawnDistance = DefaultStartSpawnDistance; // distance units along the run
  std::vector<eng::ResourcePath> _bouncerIcons;        // sprites; may be empty

private:
  bool _decided = false;
};

// A spawner that places its bouncer in the air over the chunk, anywhere in a box of its local
// space (balloons, bombs, portals).
class ZK_AirSpawnerBase : public ZK_BouncerSpawnerBase {
public:
  void Reflect(eng::Fields& fields) override;

protected:
  // A uniform point of the box, bounds included (x, then y, then z drawn).
  eng::Vec3 RandomPoint() const;
  // For a kind of which only a few may be live at once (bombs, portals): with the chance, once the
  // run is far enough, one bouncer at a random point, unturned in the chunk.
  void PlaceOneOnMap(const eng::ResourcePath& bouncer, float quantityOnMap, int maxQuantityOnMap,
                     float probability);

  float _minX = -200.f;
  float _maxX = 200.f;
  float _minY = 100.f;
  float _maxY = 800.f;
  float _minZ = -50.f;
  float _maxZ = 50.f;
};

// A spawner that stands its bouncers on the ground at a few fixed points across the chunk
// (mushrooms, geysers, slimes).
class ZK_GroundSpawnerBase : public ZK_BouncerSpawnerBase {
public:
  void Reflect(eng::Fields& fields) override;

protected:
  // One of the points left, chosen evenly, removed from the list.
  static float TakePoint(std::vector<float>& points);
  // A point of the ground at a height: x one of the horizon points, z uniform in [_minZ, _maxZ].
  eng::Vec3 RandomPoint(float y) const;
  // Once the run is far enough, with the chance: one bouncer at a random ground point.
  void PlaceWithChance(const eng::ResourcePath& bouncer, float probability, float y);

  std::vector<float> _localHorizonPoints{-220.f, -110.f, 0.f, 110.f, 220.f}; // local x
  float _minZ = -50.f;
  float _maxZ = 50.f;
};

// The spawner of a kind of which at most _maxQuantityOnMap live among the loaded chunks (bombs,
// portals): each bouncer of the kind counts itself in QuantityOnMap while it is enabled. Self names
// its template's field in TemplateField.
template <typename Self>
class ZK_OneOnMapSpawner : public ZK_AirSpawnerBase {
public:
  // The chance per chunk, copied from the tuning at every load of the game scene.
  static inline eng::RunWide<float> ProbabilityOfSpawn{0.f};
  // Bouncers of the kind enabled now: each adds 1 while enabled.
  static inline eng::RunWide<float> QuantityOnMap{0.f};

  void Reflect(eng::Fields& fields) override {
    ZK_AirSpawnerBase::Reflect(fields);
    fields.Field(Self::TemplateField, _bouncer);
    fields.Field("_maxQuantityOnMap", _maxQuantityOnMap);
  }

protected:
  void Spawn() override { PlaceOneOnMap(_bouncer, QuantityOnMap, _maxQuantityOnMap, ProbabilityOfSpawn); }

private:
  eng::ResourcePath _bouncer;
  int _maxQuantityOnMap = 1;
};
