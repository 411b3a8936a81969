/*
 * Rolls once for its chunk: past the start distance it takes the chance that fits the bow's power
 * step and, on success, places a balloon at a random point of the chunk's air box. Without a bow
 * the chance for the lower steps applies.
 */
#include "game/objects/bouncers/BalloonSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/core/GameSettings.h"
#include "game/flight/Bow.h"
#include "game/objects/bouncers/Balloon.h"

ENG_REGISTER_COMPONENT(ZK_BalloonSpawner);

void ZK_BalloonSpawner::Reflect(eng::Fields& fields) {
  ZK_AirSpawnerBase::Reflect(fields);
  fields.Field("_balloon", _balloon);
}

void ZK_BalloonSpawner::Spawn() {
  if (!ReachedStartDistance())
    return;
  const ZK_BalloonTuning& tuning = ZK_GameSettings::Tuning<ZK_BalloonTuning>();
  const ZK_Bow* bow = ZK_Bow::Instance();
  const bool inSpace = bow && bow->PowerStep >= ZK_GameSettings::Current().StepForFirstSpace;
  const float chance = inSpace ? tuning.ProbabilityOfSpawnS2 : tuning.ProbabilityOfSpawnS1;
  // A chance of 0.2 places a balloon on a draw of 0.15 but not on 0.2 itself, so a chance of 0
  // never does.
  if (!(chance > eng::Random::Value()))
    return;
  if (eng::GameObject* balloon = Place(_balloon, RandomPoint()))
    balloon->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.f), eng::Vec3{0.f, 1.f, 0.f}));
}
