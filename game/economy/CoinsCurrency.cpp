#include "game/economy/CoinsCurrency.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/base/SingletonLookup.h"
#include "game/core/GameMaster.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsData.h"
#include "game/economy/ImprovementPurchase.h"
#include "game/persistence/Profile.h"

#include <algorithm>
#include <array>
#include <limits>

ENG_REGISTER_COMPONENT(ZK_CoinsCurrency);

ZK_CoinsCurrency* ZK_CoinsCurrency::Instance() { return FindOrCreateSingleton(_instance, ""); }

bool ZK_CoinsCurrency::HasInstance() { return static_cast<bool>(_instance); }

void ZK_CoinsCurrency::Awake() {
  if (!_instance)
    _instance = this;
  // Loaded here rather than on the first frame: a screen that asks for the wallet and reads it
  // at once must see the saved balance, not 0.
  ::Profile* profile = ZK_GameMaster::PlayerProfile();
  const bool saved = profile && profile->IsExist(ProfileVariableType::Gold);
  const uint64_t loaded = saved ? profile->LoadDefault<uint64_t>(ProfileVariableType::Gold, 0)
                                : ZK_GameSettings::Current().StartCoinsUnsigned();
  // An upgrade bought just before a kill may still owe its coins; they are taken before anyone
  // can see or spend them.
  _coins = improvement_purchase::Settle(loaded);
  // The start coins are saved at once, so a quit before the first purchase does not hand them out
  // again.
  if (!saved || _coins != loaded)
    Save();
}

void ZK_CoinsCurrency::Start() { AddNow(0, false); }

uint64_t ZK_CoinsCurrency::SaturatingAdd(uint64_t a, uint64_t b) {
  constexpr uint64_t top = std::numeric_limits<uint64_t>::max();
  return b > top - a ? top : a + b;
}

uint64_t ZK_CoinsCurrency::Get() const {
  uint64_t counting = 0;
  for (const PendingAdd& add : _pending)
    if (!add.foundedInGame)
      counting += add.value; // never more than _coins: each is part of it
  return _coins - counting;
}

void ZK_CoinsCurrency::Add(uint64_t value, bool foundedInGame, float delay) {
  // Once the game is quitting no frame may come to end the wait, so the coins are paid at once.
  if (delay > 0.f && !eng::Engine::IsQuitting()) {
    const uint64_t ticket = _nextTicket++;
    if (foundedInGame) {
      _pending.push_back({ticket, value, true});
    } else {
      // On disk before anything can end the process; only the showing waits.
      const uint64_t before = _coins;
      _coins = SaturatingAdd(_coins, value);
      Save();
      _pending.push_back({ticket, _coins - before, false});
    }
    StartRoutine(AddAfter(ticket, delay));
    return;
  }
  AddNow(value, foundedInGame);
}

void ZK_CoinsCurrency::Land(const PendingAdd& add) {
  if (add.foundedInGame)
    AddNow(add.value, true);
  else
    CoinsAdded.Invoke();
}

eng::Routine ZK_CoinsCurrency::AddAfter(uint64_t ticket, float delay) {
  // Real time: the completion view pays out while the run's time may be held at 0.
  co_await eng::Wait::RealSeconds(delay);
  const auto pending = std::find_if(_pending.begin(), _pending.end(),
                                    [ticket](const PendingAdd& add) { return add.ticket == ticket; });
  // Gone when a quit paid it already.
  if (pending == _pending.end())
    co_return;
  const PendingAdd add = *pending;
  _pending.erase(pending);
  Land(add);
}

void ZK_CoinsCurrency::OnApplicationQuit() {
  std::vector<PendingAdd> pending;
  pending.swap(_pending);
  for (const PendingAdd& add : pending)
    Land(add);
}

void ZK_CoinsCurrency::AddNow(uint64_t value, bool foundedInGame) {
  if (foundedInGame) {
    _foundCoins = SaturatingAdd(_foundCoins, value);
    return;
  }
  _coins = SaturatingAdd(_coins, value);
  Save();
  CoinsAdded.Invoke();
}

bool ZK_CoinsCurrency::SpendCoins(uint64_t value) {
  if (value > Get())
    return false;
  if (value == 0)
    return true;
  _coins -= value;
  Save();
  CoinsSpended.Invoke();
  return true;
}

void ZK_CoinsCurrency::Save() const {
  if (::Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set<uint64_t>(ProfileVariableType::Gold, _coins, true);
}

std::string ZK_CoinsCurrency::ConvertToCutBack(uint64_t value) {
  struct Unit {
    uint64_t size;
    char suffix;
  };
  // Largest first; 2^64 - 1 is about 18 446 D, so "D" is the last unit needed.
  static constexpr std::array<Unit, 5> units{{
      {1'000'000'000'000'000ull, 'D'},
      {1'000'000'000'000ull, 'C'},
      {1'000'000'000ull, 'B'},
      {1'000'000ull, 'M'},
      {1'000ull, 'k'},
  }};
  for (const Unit& unit : units) {
    if (value < unit.size)
      continue;
    // Integer arithmetic throughout: a float would misprint amounts past 2^24.
    const uint64_t whole = value / unit.size;
    const uint64_t tenths = value % unit.size / (unit.size / 10);
    return std::to_string(whole) + "." + std::to_string(tenths) + unit.suffix;
  }
  return std::to_string(value);
}
