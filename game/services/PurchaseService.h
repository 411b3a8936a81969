#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Store.h"
#include "game/services/Store.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Profile;

// What one product puts into the save, as absolute values worked out from the save just before the
// grant: the balances after it, the flags and the membership's state. Kept in the purchase journal
// while the grant runs, so a grant a kill cut short is finished with the very same values.
struct PurchaseGrant {
  std::string receiptId; // the store's receipt being granted; empty for a restore
  std::string productId; // the base identifier (without "_sale50")

  uint64_t coins = 0;              // coins added (found-in-game false)
  uint64_t goldAfter = 0;          // the saved coin balance once they are in
  int skipers = 0;                 // skipers added
  int skipersAfter = 0;            // the skiper balance once they are in
  bool noAds = false;              // ads removed
  std::string kidId;               // a couple id whose kid the player gets; empty for none
  bool membership = false;         // the three fields below are stored
  int everyDaySkipers = 0;         // ZK_EveryDaySkipersReward
  std::chrono::weekday lastDay{0}; // ZK_EveryDaySkipersLastDay
  bool useSale50 = false;          // ZK_UseSale50

  // The journal's text and back; a damaged text reads as nothing.
  std::string ToText() const;
  static std::optional<PurchaseGrant> FromText(const std::string& text);
};

// What each product of the shop gives. The shop (a later layer: it reads its data asset, the
// wallets and the power upgrade) offers itself when its scene wakes, through
// eng::Services::Provide<ZK_PurchaseGrants>; while no shop is in the scene nothing can be granted
// and confirmed receipts wait in the store's ledger.
class ZK_PurchaseGrants : public ZK_Store {
public:
  // The grant of a base product identifier against the save as it is now; nothing for an
  // identifier the shop does not sell.
  virtual std::optional<PurchaseGrant> Plan(const std::string& productId) = 0;
  // Pays the coins and skipers of a planned grant into the scene's wallets. Everything else in the
  // grant (flags, kid, membership) the service stores itself.
  virtual void PayWallets(const PurchaseGrant& grant) = 0;
};

// The grant side of the shop: buys a product through the platform's store and puts its contents into
// the save exactly once per confirmed receipt, also across a kill between the payment and the grant.
// Lives on the kept-alive object "Purchase" that the game master makes in its creation sequence.
//
// A grant writes several save files, so it is journalled like an upgrade purchase
// (game/economy/ImprovementPurchase.h): the absolute results go to the journal first, then the
// wallets and flags are set, the receipt is marked granted in the store's ledger, and the journal
// is removed. At the next start (the game master's creation, before any wallet has loaded) a
// journal left behind is settled by writing its absolute results straight into the save and
// marking its receipt; receipts confirmed but never journalled are granted when the next game scene
// starts and its shop can work out what they give.
class PurchaseService : public eng::Component {
  ENG_TYPE(PurchaseService)
public:
  // Done by the game master, which knows what the service cannot reach from its layer.
  struct Environment {
    std::function<Profile*()> profile;  // the player's profile; null before it exists
    std::function<void()> switchAdsOff; // turns the settings' ads-enabled flag off
  };
  Environment environment;

  static constexpr const char* SaleSuffix = "_sale50";
  // The journal's preference key (JSON text of a PurchaseGrant); absent when no grant is running.
  static constexpr const char* JournalKey = "ZK_ShopPurchase";

  // The membership's discount: every coin, skiper and special pack sells its "_sale50" variant.
  bool UseSale50() const;
  // Removes ads for good: NoAds saved, the settings' ads switched off. Failures are logged and
  // change nothing else.
  void RemoveAdsInternal();
  // Opens the store's configuration and ledger on first use; false when the store is unavailable.
  static bool StoreReady();
  // The identifier without the discount's suffix.
  static std::string BaseId(const std::string& productId);

  using Done = std::function<void(eng::PurchaseResult, const eng::StoreReceipt*)>;
  // Opens the store's purchase of the product. A confirmed purchase reaches `done` first (a slot
  // calls Grant itself from there and then shows its own changes), and is granted by the service
  // afterwards if it is not yet; a cancelled or failed one grants nothing and is logged. False when
  // the store refuses to open a purchase (unknown product, a panel already open).
  bool Buy(const std::string& productId, Done done = {});
  // Grants a confirmed receipt by its product, once: a second call for the same receipt does
  // nothing and answers true. False when nothing could be granted now (no shop in the scene, a
  // product it does not sell); the receipt then stays pending in the ledger.
  bool Grant(const eng::StoreReceipt& receipt);
  // Grants every confirmed receipt the ledger still holds as pending; the shop calls it when the
  // game scene starts. Returns how many were granted.
  int GrantPending();
  // Finishes the grant a journal holds, with its stored absolute results; false when there is none.
  // The game master calls it once its environment is set, before any wallet has loaded: the
  // results go straight into the save.
  bool RecoverJournal();

  // Restores the kept purchases (no ads, the membership) from the store's ledger: what the save
  // lacks of them is stored again. The membership's one-time coins and skipers are not paid again:
  // a restore gives back what was kept, not what was spent. `done` hears how many products gave
  // anything back.
  void RestorePurchases(std::function<void(int)> done = {});
  // The restore of one kept product, applied to the save; true when it changed anything.
  bool RestoreProduct(const std::string& productId);

  // A grant (or a restore) that has just completed, with what it gave.
  eng::Event<const PurchaseGrant&> Granted;

private:
  Profile* PlayerProfile() const;
  // Stores the non-wallet part of a grant; the wallets' part is the shop's.
  void StoreFlags(const PurchaseGrant& grant);
  void WriteJournal(const PurchaseGrant& grant) const;
  void ClearJournal() const;

  std::set<std::string> _grantedReceipts; // receipts granted in this process
};
