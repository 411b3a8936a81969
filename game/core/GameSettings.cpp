#include "game/core/GameSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"
#include "game/core/ZK_Settings.h"

ENG_REGISTER_COMPONENT(ZK_GameSettings);

// A fresh process (RunWideState::ResetAll) starts without the instance.
[[maybe_unused]] static const bool resetRegistered =
    eng::RunWideState::OnReset([] { ZK_GameSettings::ResetForTests(); });

void ZK_GameSettings::Reflect(eng::Fields& fields) {
  fields.Field("_QV_GameSettings", _qvGameSettings);
  fields.Field("_ZK_GameSettings", _zkGameSettings);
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
  _gameSettings = Select(ZK_Settings::IsFullGame(), _qvGameSettings, _zkGameSettings);
  // A scene that names no asset still plays with the shipped one from the data registry.
  if (!_gameSettings && ZK_GameMaster::HasInstance())
    _gameSettings = ZK_GameMaster::Instance()->Data()->LoadData<ZK_GameSettingsData>();

  // The bow (and the location manager, once the game has one) reads its own tuning when it wakes:
  // Active().CopyTo(Tuning). The kinds' class-wide values are copied here, once per load.
  for (CopyStep step : CopySteps())
    step(Active());
}

bool ZK_GameSettings::RegisterCopy(CopyStep step) {
  CopySteps().push_back(step);
  return true;
}

std::vector<ZK_GameSettings::CopyStep>& ZK_GameSettings::CopySteps() {
  // Function-local, so a registration from any file's static initialiser finds it built.
  static std::vector<CopyStep> steps;
  return steps;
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
