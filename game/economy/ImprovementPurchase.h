#pragma once

#include <cstdint>
#include <string>

class ZK_CoinsCurrency;

// Buying an upgrade step writes two files: the step goes to the preferences, the coins to the
// profile's Gold. No single write covers both, so a kill between them would either hand out a free
// step (step saved, coins not yet taken) or take the coins for nothing (the other order). A small
// journal entry in the preferences closes the gap:
//
//   1. the entry: which step key, the step before and after, the saved balance before, the price;
//   2. the new step;
//   3. the coins taken (Gold);
//   4. the entry removed.
//
// Each write is an atomic replace, so a kill leaves the save after one of them. A wallet loading
// the balance finds any entry left behind and settles it: a step still at "before" means nothing
// was bought (the coins were never touched); a step at "after" with the balance still at "before"
// means the coins are owed, and it takes them; a balance already short of the price means the
// purchase was whole. Nothing else changes the balance between 1 and 4, so these are the only cases.
//
// Rejected: taking the coins first and the step after (a kill costs the player the coins), and a
// check of balance against steps bought at start (a balance has too many sources to tell them
// apart).
namespace improvement_purchase {

// The journal entry of one purchase.
struct Entry {
  std::string stepKey; // preference key of the improvement's step
  int from = 1;        // step before the purchase
  int to = 1;          // step after it
  uint64_t gold = 0;   // saved balance before the coins were taken
  uint64_t price = 0;  // coins the steps cost

  // The entry as the text kept in the preferences, and back; a damaged text reads as nothing.
  std::string ToText() const;
  static bool FromText(const std::string& text, Entry& entry);
};

// Saves the step and takes the price from the wallet, journalled as above. False (nothing written)
// when the wallet does not cover the price.
bool Buy(ZK_CoinsCurrency& wallet, const std::string& stepKey, int from, int to, uint64_t price);

// Settles a purchase a kill cut short, given the balance as loaded from the save; returns the
// balance to hold (the price taken if the step was saved without it). The entry is removed.
uint64_t Settle(uint64_t savedGold);

// Whether an unsettled purchase is in the preferences (tests, the start-up check).
bool Pending();

} // namespace improvement_purchase
