#include "game/economy/SkipersCurrency.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/base/SingletonLookup.h"
#include "game/core/GameMaster.h"
#include "game/persistence/Profile.h"
#include "game/services/AdsService.h"

#include <algorithm>
#include <limits>
#include <string>

ENG_REGISTER_COMPONENT(ZK_SkipersCurrency);

ZK_SkipersCurrency* ZK_SkipersCurrency::Instance() { return FindOrCreateSingleton(_instance, ""); }

bool ZK_SkipersCurrency::HasInstance() { return static_cast<bool>(_instance); }

void ZK_SkipersCurrency::Awake() {
  if (!_instance)
    _instance = this;
  // Read as soon as the wallet exists, so a caller of Instance() never sees 0 before the first
  // frame; a hand-edited negative file counts as none.
  if (::Profile* profile = ZK_GameMaster::PlayerProfile())
    _value = std::max(0, profile->LoadDefault<int>(ProfileVariableType::ZK_Skipers, 0));
}

void ZK_SkipersCurrency::Start() { Add(0); }

void ZK_SkipersCurrency::Add(int value) {
  if (value < 0) {
    eng::Log::Error("skipers: adding {} refused; spending goes through TrySpend", value);
    return;
  }
  _value =
      value > std::numeric_limits<int>::max() - _value ? std::numeric_limits<int>::max() : _value + value;
  Save();
  SkipersAdded.Invoke();
}

bool ZK_SkipersCurrency::TrySpend(int value) {
  if (!CanSpend(value))
    return false;
  _value -= value;
  Save();
  // Paying to skip an ad is paying for quiet: no interstitial straight after it.
  if (ZK_GameMaster* master = ZK_GameMaster::Instance())
    if (ZK_IAdsService* ads = master->AdsService())
      ads->ResetCoolDown();
  SkipersSpended.Invoke();
  return true;
}

void ZK_SkipersCurrency::Save() const {
  if (::Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set<int>(ProfileVariableType::ZK_Skipers, _value, true);
}
