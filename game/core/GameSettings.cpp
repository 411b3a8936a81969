#include "game/core/GameSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"
#include "game/core/ZK_Settings.h"
#include "game/flight/Bow.h"

ENG_REGISTER_COMPONENT(ZK_GameSettings);

void ZK_GameSettings::Reflect(eng::Fields& fields) {
  fields.Field("_QV_GameSettings", _QV_GameSettings);
  fields.Field("_ZK_GameSettings", _ZK_GameSettings);
}

ZK_GameSettings* ZK_GameSettings::Instance() {
  if (!_instance)
    _instance = eng::Engine::FindObjectOfType<ZK_GameSettings>();
  return _instance.Get();
}

std::shared_ptr<ZK_GameSettingsData>
ZK_GameSettings::Select(bool isFullGame, std::shared_ptr<ZK_GameSettingsData> fullGame,
                        std::shared_ptr<ZK_GameSettingsData> standAlone) {
  return isFullGame ? std::move(fullGame) : std::move(standAlone);
}

void ZK_GameSettings::Awake() {
  _gameSettings = Select(ZK_Settings::IsFullGame(), _QV_GameSettings, _ZK_GameSettings);
  // A scene that names no asset still plays with the shipped one from the data registry.
  if (!_gameSettings && ZK_GameMaster::HasInstance())
    _gameSettings = ZK_GameMaster::Instance()->Data()->LoadData<ZK_GameSettingsData>();

  // Copies into the scene's bow; a missing bow is skipped without a message.
  // The location manager (ZK_LocationManager) takes Active().CopyTo(manager->Tuning) the same way
  // once the game has one.
  if (ZK_Bow* bow = ZK_Bow::Instance())
    Active().CopyTo(bow->Tuning);
}

namespace {
// A new asset's values, made on first use: by then every tuning record has registered.
const ZK_GameSettingsData& Defaults() {
  static const ZK_GameSettingsData defaults;
  return defaults;
}
} // namespace

const ZK_GameSettingsData& ZK_GameSettings::Active() const {
  return _gameSettings ? *_gameSettings : Defaults();
}

const ZK_GameSettingsData& ZK_GameSettings::Current() {
  const ZK_GameSettings* settings = Instance();
  return settings ? settings->Active() : Defaults();
}
