#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

// The player's coins: the saved balance (profile variable Gold) and the coins found during the
// current run, which stay apart until the completion view pays them out. Every screen adds, spends
// and reads coins through the one wallet of the scene.
class ZK_CoinsCurrency : public eng::Component {
  ENG_TYPE(ZK_CoinsCurrency)
public:
  // The wallet of the scene: the one found among the loaded objects, else a new object
  // "ZK_CoinsCurrency" holding one.
  static ZK_CoinsCurrency* Instance();
  // Whether a wallet is known and alive; never creates one (for listeners letting go on destroy).
  static bool HasInstance();

  void Awake() override;
  void Start() override;
  // A quit must not swallow a payout still counting up: what is pending is paid at once, and so is
  // an add asked for while quitting.
  void OnApplicationQuit() override;

  // The balance as shown: the saved one, less the delayed adds still counting up.
  uint64_t Get() const;
  // The balance on disk, delayed adds included.
  uint64_t Saved() const { return _coins; }

  // Adds coins, shown after `delay` seconds of real time when it is above 0 (the completion view
  // counts its payout up first). Found coins go to FoundCoins only, at the end of the delay:
  // nothing is saved and nothing raised. Saved coins are saved at once, even when their showing
  // is delayed, so neither a kill, a quit nor a scene load during the delay can lose them; the
  // shown balance and CoinsAdded follow at the end of the delay. Both stop at the largest balance
  // instead of wrapping.
  void Add(uint64_t value, bool foundedInGame, float delay = 0.f);

  // Takes coins from the balance; more than the shown balance is refused and changes nothing.
  // Raises CoinsSpended only when coins were taken.
  bool SpendCoins(uint64_t value);

  // Coins collected during this run and not paid out yet; never saved.
  uint64_t FoundCoins() const { return _foundCoins; }
  void SetFoundCoins(uint64_t value) { _foundCoins = value; }
  void ResetFoundedCurrency() { _foundCoins = 0; }

  // The compact text every coin amount is shown with: plain digits below 1000, else one decimal
  // (truncated, never rounded up) and a suffix: 1550 is "1.5k", 1 234 567 is "1.2M".
  static std::string ConvertToCutBack(uint64_t value);

  // a + b, held at the largest value instead of wrapping.
  static uint64_t SaturatingAdd(uint64_t a, uint64_t b);

  eng::Event<> CoinsAdded;
  eng::Event<> CoinsSpended;

private:
  void AddNow(uint64_t value, bool foundedInGame);
  eng::Routine AddAfter(uint64_t ticket, float delay);
  void Save() const;

  // An add waiting for its delay; shown by its routine or by a quit, whichever comes first. Saved
  // coins are in _coins already: `value` is then what the balance really grew by.
  struct PendingAdd {
    uint64_t ticket = 0;
    uint64_t value = 0;
    bool foundedInGame = false;
  };
  void Land(const PendingAdd& add);
  std::vector<PendingAdd> _pending;
  uint64_t _nextTicket = 1;

  uint64_t _coins = 0;      // the saved balance, as last loaded or written, delayed adds included
  uint64_t _foundCoins = 0; // this run's coins, in memory only

  static inline eng::Ref<ZK_CoinsCurrency> _instance;
};
