/*
 * Loads the scene named by _androidScene as soon as it starts, or _introScene through LoadIntro.
 * The names are authored data, so renaming a scene means updating them there.
 */
#include "game/startup/LevelMasterSplash.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

ENG_REGISTER_COMPONENT(LevelMasterSplash);

void LevelMasterSplash::Reflect(eng::Fields& fields) {
  fields.Field("_introScene", _introScene);
  fields.Field("_iosScene", _iosScene);
  fields.Field("_androidScene", _androidScene);
}

void LevelMasterSplash::Start() { eng::Engine::LoadScene(_androidScene); }

void LevelMasterSplash::LoadIntro() { eng::Engine::LoadScene(_introScene); }
