/*
 * Starts a routine that waits the set game seconds and then destroys the whole owner, not just
 * this component.
 */
#include "game/ui/DestroyByTime.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(DestroyByTime);

void DestroyByTime::Reflect(eng::Fields& fields) { fields.Field("_time", _time); }

void DestroyByTime::Start() { StartRoutine(DestroyLater()); }

eng::Routine DestroyByTime::DestroyLater() {
  co_await eng::Wait::Seconds(_time);
  eng::Engine::Destroy(&Owner());
}
