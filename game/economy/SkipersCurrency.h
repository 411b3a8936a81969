#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// The player's skipers: the scarce second currency that skips ads and waits, saved in the profile
// variable ZK_Skipers. Spending any buys a break from interstitials.
class ZK_SkipersCurrency : public eng::Component {
  ENG_TYPE(ZK_SkipersCurrency)
public:
  // The skipers wallet of the scene: the one found among the loaded objects, else a new object
  // "ZK_SkipersCurrency" holding one.
  static ZK_SkipersCurrency* Instance();
  // Whether a wallet is known and alive; never creates one.
  static bool HasInstance();

  void Awake() override;
  void Start() override;

  int Get() const { return _value; }
  // Adds skipers and saves; the balance stops at the largest int. A negative amount is refused
  // (spending goes through TrySpend, which checks the balance).
  void Add(int value);
  // Whether the balance covers value.
  bool CanSpend(int value) const { return value >= 0 && _value >= value; }
  // Takes value skipers when the balance covers it: saves, resets the interstitial cool-down and
  // raises SkipersSpended. Refused (false, nothing changed) when it does not, or value is negative.
  bool TrySpend(int value);

  eng::Event<> SkipersAdded;
  eng::Event<> SkipersSpended;

private:
  void Save() const;

  int _value = 0; // the balance, never below 0

  static inline eng::Ref<ZK_SkipersCurrency> _instance;
};
