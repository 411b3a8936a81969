#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Fields;
class GameObject;

// One product on sale, as the price configuration lists it.
struct StoreProduct {
  std::string id;
  std::string title;    // what the purchase panel calls it
  double price = 0.0;   // in the currency's units, e.g. 4.99
  std::string currency; // ISO 4217 code, e.g. "USD"
  bool kept = false;    // bought once and kept (no ads, a membership); restorable

  void Reflect(Fields& fields);
};

// One purchase the store took payment for. Written to the ledger when the player confirms,
// before anyone hears of it; the game marks it granted once its contents are in the save.
struct StoreReceipt {
  std::string receiptId;
  std::string productId;
  double time = 0.0; // seconds since 1970-01-01 UTC, when it was confirmed
  bool granted = false;

  void Reflect(Fields& fields);
};

enum class PurchaseResult { Purchased, Cancelled, Failed };

// The store of this platform. Nothing takes payment on the desktop, so this is a local store that
// behaves like one: products and prices come from the price configuration, a purchase opens a
// panel that shows the product and its price and asks to confirm, the answer comes back after a
// processing delay (or fails with a set code), and every confirmed purchase is kept in a receipt
// ledger in the data folder. Results are reported on the main thread, at the input stage of a frame.
// Every delay runs on the real-time clock, so a headless host stepping exact frames sees the same
// results at the same frames.
class Store {
public:
  struct Settings {
    double processSeconds = 0.6;   // from the confirm to the result
    double restoreSeconds = 0.8;   // from a restore request to its answer
    int failureCode = 0;           // not 0: every confirmed purchase fails with this code
    bool cancelEverything = false; // every purchase is cancelled as if the player said no
    std::string configPath = "Config/Prices";

    // The behaviour fields as the price configuration holds them (the path is not among them).
    void Reflect(Fields& fields);
  };
  // The settings in force; Init takes them from the configuration, a test changes them after.
  // Reset with the run-wide state.
  static Settings& Control();

  // Reads the price configuration and the ledger; false when the configuration is missing or
  // broken. Once it succeeded it does nothing more until the run-wide reset. The calls below that
  // need the products or the ledger run it themselves when nobody did.
  static bool Init();
  static bool IsInitialized();
  // The product of this id, or null.
  static const StoreProduct* Product(const std::string& id);
  static const std::vector<StoreProduct>& Products();
  // The price as the panel shows it: "4.99 USD" (no decimals for a currency without cents, "500 JPY").
  static std::string PriceText(const StoreProduct& product);

  // Opens the purchase panel for the product. `done` hears the outcome once, with the receipt for
  // a purchase. False (and no callback) for an unknown product or while a panel is open. `done`
  // runs frames later, maybe after a scene load: it must hold handles, not pointers to objects.
  static bool Purchase(const std::string& productId,
                       std::function<void(PurchaseResult, const StoreReceipt*)> done);
  // Why the last purchase failed: the set failure code, or LedgerFailureCode when its receipt
  // could not be written (no receipt, no payment). 0 before any failure.
  static int LastFailureCode();
  static constexpr int LedgerFailureCode = -1;

  // The panel, for the player, the built-in player and tests. It stays open, saying it is
  // processing, from the confirm to the result.
  static bool PanelOpen();
  static GameObject* ConfirmControl();
  static GameObject* CancelControl();
  static void Confirm();
  static void Cancel();
  static constexpr const char* PanelName = "StorePanel";
  static constexpr const char* ConfirmName = "StoreConfirm";
  static constexpr const char* CancelName = "StoreCancel";
  // The panel's words: the product's title, its price, and the line that says what is going on.
  static constexpr const char* TitleName = "StoreTitle";
  static constexpr const char* PriceName = "StorePrice";
  static constexpr const char* StatusName = "StoreStatus";
  // The text of one of the panel's words (TitleName ...), or empty text with no panel.
  static std::string PanelText(const char* name);

  // The ledger.
  // Receipts confirmed but not yet marked granted (a kill between purchase and grant). The
  // purchase whose result is still on its way is not among them: its `done` grants it.
  static std::vector<StoreReceipt> PendingGrants();
  static void MarkGranted(const std::string& receiptId);
  // Whether the ledger this run found was damaged (not JSON, the wrong shape). A damaged one is set
  // aside as "<file>.damaged", reported, and grants nothing; the next purchase starts a fresh one.
  static bool LedgerDamaged();
  // Asks for the kept purchases of the ledger; `done` hears them after restoreSeconds.
  static void RestorePurchases(std::function<void(std::vector<StoreReceipt>)> done);
  // The ledger file, "receipts.json" in the data folder.
  static std::string LedgerPath();
  static constexpr const char* LedgerFileName = "receipts.json";

  // Moves the processing and restore delays on; runs at FrameStage::Input.
  static void Tick();
};

} // namespace eng
