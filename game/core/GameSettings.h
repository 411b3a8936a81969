#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/GameSettingsData.h"

#include <memory>
#include <vector>

// The game scene's tuning: picks the tuning asset of this build when it is created and copies the
// shot numbers into the scene's bow. Everything else reads the active asset where it is used:
// Instance()->Active().X for a plain value, Tuning<Record>() for a kind's record.
class ZK_GameSettings : public eng::Component {
  ENG_TYPE(ZK_GameSettings)
public:
  void Reflect(eng::Fields& fields) override;

  // The settings component of the loaded scene, looked up on first use and remembered until that
  // object is destroyed; null when the scene has none.
  static ZK_GameSettings* Instance();
  static void ResetForTests() { _instance.Reset(); }

  // Selects the active asset and makes the copy. It must be the first component of the game scene
  // to wake, so every other one reads the active asset from its own creation on.
  void Awake() override;

  // The asset a build uses: the full game's, else the stand-alone one.
  static std::shared_ptr<ZK_GameSettingsData> Select(bool isFullGame,
                                                     std::shared_ptr<ZK_GameSettingsData> fullGame,
                                                     std::shared_ptr<ZK_GameSettingsData> standAlone);

  // The active asset; a default one when nothing was selected, so a reader always has an answer.
  const ZK_GameSettingsData& Active() const;

  // The scene's active asset, else a default one, for code that may run without the game scene.
  static const ZK_GameSettingsData& Current();
  // A bouncer or monster kind's record in the active asset (defaults without a settings component).
  template <typename T>
  static const T& Tuning() {
    return Current().Tuning<T>();
  }

  // A kind's class-wide copy of its tuning, made from the active asset every time the game scene's
  // settings are created, so a value a run changes (a push that shrinks) starts afresh at the next
  // load. A kind adds its copy once, from its own .cpp, with ZK_REGISTER_TUNING_COPY(function).
  using CopyStep = void (*)(const ZK_GameSettingsData& active);
  static bool RegisterCopy(CopyStep step);

private:
  std::shared_ptr<ZK_GameSettingsData> _qvGameSettings; // the full-game build's asset ("_QV_GameSettings")
  std::shared_ptr<ZK_GameSettingsData> _zkGameSettings; // the stand-alone build's asset ("_ZK_GameSettings")
  std::shared_ptr<ZK_GameSettingsData> _gameSettings;   // the active asset; set in Awake

  static inline eng::Ref<ZK_GameSettings> _instance;
  static std::vector<CopyStep>& CopySteps();
};

#define ZK_REGISTER_TUNING_COPY(function)                                                                    \
  static const bool registeredCopy_##function [[maybe_unused]] = ::ZK_GameSettings::RegisterCopy(function)
