/*
 * Buys shop products and writes what they give into the save. Buy hands a confirmed receipt to
 * Grant, which asks the shop for a plan with absolute results, journals it, pays the wallets,
 * stores the flags, marks the receipt in the store's ledger and drops the journal. RecoverJournal
 * finishes a grant left half done, and GrantPending calls it before it grants the receipts still
 * waiting. RestorePurchases takes a separate path that writes only what the save lacks and touches
 * neither journal nor wallets.
 */
#include "game/services/PurchaseService.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/io/PreferenceStore.h"
#include "game/persistence/Profile.h"

#include <exception>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(PurchaseService);

namespace {

// A product the store doesn't know counts as not kept, so its receipt is skipped by a restore.
bool IsKept(const std::string& productId) {
  const eng::StoreProduct* product = eng::Store::Product(productId);
  return product && product->kept;
}

} // namespace

std::string PurchaseGrant::ToText() const {
  return nlohmann::json{{"receipt", receiptId},
                        {"product", productId},
                        {"coins", coins},
                        {"gold_after", goldAfter},
                        {"skipers", skipers},
                        {"skipers_after", skipersAfter},
                        {"no_ads", noAds},
                        {"kid", kidId},
                        {"membership", membership},
                        {"every_day_skipers", everyDaySkipers},
                        {"last_day", lastDay.c_encoding()},
                        {"use_sale50", useSale50}}
      .dump();
}

std::optional<PurchaseGrant> PurchaseGrant::FromText(const std::string& text) {
  // With exceptions switched off, a text that doesn't parse gives a discarded value, which is not
  // an object and so ends here too.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object())
    return std::nullopt;
  // A missing key or a value of the wrong type throws, so a grant is read whole or not at all; a
  // half-read one would write default balances of zero into the save.
  try {
    PurchaseGrant grant;
    grant.receiptId = json.at("receipt").get<std::string>();
    grant.productId = json.at("product").get<std::string>();
    grant.coins = json.at("coins").get<uint64_t>();
    grant.goldAfter = json.at("gold_after").get<uint64_t>();
    grant.skipers = json.at("skipers").get<int>();
    grant.skipersAfter = json.at("skipers_after").get<int>();
    grant.noAds = json.at("no_ads").get<bool>();
    grant.kidId = json.at("kid").get<std::string>();
    grant.membership = json.at("membership").get<bool>();
    grant.everyDaySkipers = json.at("every_day_skipers").get<int>();
    const unsigned day = json.at("last_day").get<unsigned>();
    // Weekdays are stored as 0 (Sunday) to 6. The weekday constructor would take 7 as Sunday as
    // well, so anything above 6 is treated as damage.
    if (day > 6)
      return std::nullopt;
    grant.lastDay = std::chrono::weekday(day);
    grant.useSale50 = json.at("use_sale50").get<bool>();
    return grant;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool PurchaseService::StoreReady() {
  // The store reads its configuration and ledger once; whoever needs it first opens it.
  if (!eng::Store::IsInitialized() && !eng::Store::Init())
    return false;
  return eng::Store::IsInitialized();
}

Profile* PurchaseService::PlayerProfile() const {
  return environment.profile ? environment.profile() : nullptr;
}

bool PurchaseService::UseSale50() const {
  Profile* profile = PlayerProfile();
  return profile && profile->LoadDefault<bool>(ProfileVariableType::ZK_UseSale50, false);
}

std::string PurchaseService::BaseId(const std::string& productId) {
  const std::string suffix = SaleSuffix;
  // "pack_sale50" becomes "pack". An identifier that is nothing but the suffix stays as it is, so
  // the result is empty only for an empty input.
  if (productId.size() > suffix.size() && productId.ends_with(suffix))
    return productId.substr(0, productId.size() - suffix.size());
  return productId;
}

void PurchaseService::RemoveAdsInternal() {
  // A failure here must not cut a grant short: the rest of the pack is still the player's.
  try {
    // Without a profile the flag can't be saved, but the settings' ads are still switched off for
    // this session.
    if (Profile* profile = PlayerProfile())
      profile->Set<bool>(ProfileVariableType::NoAds, true, true);
    if (environment.switchAdsOff)
      environment.switchAdsOff();
  } catch (const std::exception& error) {
    eng::Log::Error("purchase: removing ads failed: {}", error.what());
  }
}

bool PurchaseService::Buy(const std::string& productId, Done done) {
  if (!StoreReady()) {
    eng::Log::Error("purchase: the store is not available; {} not bought", productId);
    return false;
  }
  eng::Ref<PurchaseService> self(this);
  const bool opened =
      eng::Store::Purchase(productId, [self, productId, done = std::move(done)](
                                          eng::PurchaseResult result, const eng::StoreReceipt* receipt) {
        if (result == eng::PurchaseResult::Cancelled)
          eng::Log::Info("purchase: {} cancelled", productId);
        else if (result == eng::PurchaseResult::Failed)
          eng::Log::Info("purchase: {} failed", productId);
        // This callback may call Grant itself. The call further down then finds the receipt in
        // _grantedReceipts and pays nothing twice.
        if (done)
          done(result, receipt);
        // Whatever the slot did, a confirmed receipt is granted here if it is not yet; without the
        // service (a quit in between) it waits in the ledger for the next start.
        if (result == eng::PurchaseResult::Purchased && receipt && self)
          self->Grant(*receipt);
      });
  if (!opened)
    eng::Log::Info("purchase: the store did not open a purchase of {}", productId);
  return opened;
}

bool PurchaseService::Grant(const eng::StoreReceipt& receipt) {
  // Answers true without planning again: a new plan would start from balances that already hold
  // this purchase.
  if (_grantedReceipts.contains(receipt.receiptId))
    return true;
  auto* grants = eng::Services::Find<ZK_PurchaseGrants>();
  if (!grants) {
    eng::Log::Info("purchase: {} waits for the shop to be granted", receipt.productId);
    return false;
  }
  // The base identifier is planned, so a discounted variant gives the same contents as the
  // full-price product.
  std::optional<PurchaseGrant> grant = grants->Plan(BaseId(receipt.productId));
  if (!grant) {
    eng::Log::Error("purchase: the shop sells no {}; receipt {} stays pending", receipt.productId,
                    receipt.receiptId);
    return false;
  }
  // The journal needs the receipt's identifier, since RecoverJournal has nothing else to tell it
  // which receipt to mark.
  grant->receiptId = receipt.receiptId;
  // The order matters. A kill before this write leaves only a pending receipt, which is granted
  // afresh; a kill after it leaves absolute results that can be written again without adding up.
  // The receipt must be marked before the journal goes, or a kill between the two would leave a
  // paid receipt pending.
  WriteJournal(*grant);
  grants->PayWallets(*grant);
  StoreFlags(*grant);
  eng::Store::MarkGranted(receipt.receiptId);
  ClearJournal();
  _grantedReceipts.insert(receipt.receiptId);
  eng::Log::Info("purchase: {} granted (receipt {})", grant->productId, receipt.receiptId);
  // Raised last, so listeners see a grant that is already stored and marked.
  Granted.Invoke(*grant);
  return true;
}

int PurchaseService::GrantPending() {
  if (!StoreReady())
    return 0;
  // The journal is settled before the ledger is walked. With 100 coins and a pack of 50 it holds a
  // balance of 150; if the wallet write had landed and the receipt were planned again instead, the
  // player would end with 200.
  RecoverJournal();
  int granted = 0;
  // Grant also answers true for a receipt it has already granted, so those are left out first to
  // keep the count to new grants.
  for (const eng::StoreReceipt& receipt : eng::Store::PendingGrants())
    if (!_grantedReceipts.contains(receipt.receiptId) && Grant(receipt))
      ++granted;
  return granted;
}

bool PurchaseService::RecoverJournal() {
  if (!eng::PreferenceStore::HasKey(JournalKey))
    return false;
  const std::string text = eng::PreferenceStore::GetString(JournalKey);
  const std::optional<PurchaseGrant> grant = PurchaseGrant::FromText(text);
  if (!grant) {
    // Its receipt, if it had one, is still pending in the ledger and is granted afresh.
    eng::Log::Error("purchase: a damaged journal entry was dropped: {}", text);
    ClearJournal();
    return false;
  }
  Profile* profile = PlayerProfile();
  // The journal stays in place, so a later call can finish the grant once a profile exists.
  if (!profile)
    return false;
  // Nothing has touched the balances since the kill, so the stored results are exactly right,
  // whichever writes had landed before it.
  profile->Set<uint64_t>(ProfileVariableType::Gold, grant->goldAfter, true);
  profile->Set<int>(ProfileVariableType::ZK_Skipers, grant->skipersAfter, true);
  StoreFlags(*grant);
  if (StoreReady())
    eng::Store::MarkGranted(grant->receiptId);
  ClearJournal();
  // Keeps Grant and GrantPending from paying this receipt again in the same process.
  _grantedReceipts.insert(grant->receiptId);
  eng::Log::Info("purchase: the grant of {} a kill cut short was completed (receipt {})", grant->productId,
                 grant->receiptId);
  return true;
}

// Only turns things on and writes fixed values, so running it a second time for the same grant, as
// RecoverJournal may, gives the same save.
void PurchaseService::StoreFlags(const PurchaseGrant& grant) {
  // Comes before the profile check because RemoveAdsInternal copes with a missing profile itself.
  if (grant.noAds)
    RemoveAdsInternal();
  Profile* profile = PlayerProfile();
  if (!profile)
    return;
  // The new-kids counter stays: a kid that comes with a membership is not a discovery.
  if (!grant.kidId.empty() && !profile->HasKid(grant.kidId))
    profile->SaveKid(grant.kidId);
  if (grant.membership) {
    profile->Set<int>(ProfileVariableType::ZK_EveryDaySkipersReward, grant.everyDaySkipers, true);
    profile->Set<std::chrono::weekday>(ProfileVariableType::ZK_EveryDaySkipersLastDay, grant.lastDay, true);
  }
  if (grant.useSale50)
    profile->Set<bool>(ProfileVariableType::ZK_UseSale50, true, true);
}

void PurchaseService::WriteJournal(const PurchaseGrant& grant) const {
  eng::PreferenceStore::SetString(JournalKey, grant.ToText());
}

void PurchaseService::ClearJournal() const { eng::PreferenceStore::DeleteKey(JournalKey); }

void PurchaseService::RestorePurchases(std::function<void(int)> done) {
  if (!StoreReady()) {
    eng::Log::Error("purchase: the store is not available; nothing restored");
    if (done)
      done(0);
    return;
  }
  eng::Ref<PurchaseService> self(this);
  eng::Store::RestorePurchases([self,
                                done = std::move(done)](const std::vector<eng::StoreReceipt>& receipts) {
    int restored = 0;
    // One product may have several receipts, such as a full-price and a discounted one. Both
    // reduce to the same base identifier, so the product is restored and counted once.
    std::set<std::string> seen;
    for (const eng::StoreReceipt& receipt : receipts) {
      const std::string product = BaseId(receipt.productId);
      // The kept test looks up the receipt's own identifier, while the restore uses the base one.
      // The order of the tests matters as well: a receipt that is not kept never enters the seen
      // set.
      if (self && IsKept(receipt.productId) && seen.insert(product).second && self->RestoreProduct(product))
        ++restored;
    }
    eng::Log::Info("purchase: restore gave back {} product(s) of {} receipt(s)", restored, receipts.size());
    if (done)
      done(restored);
  });
}

// Plans the product as a grant would, but uses only the flags, the kid and the membership; the
// planned coins and skipers are ignored. Each part is written only where the save lacks it, so
// repeating a restore changes nothing and returns false.
bool PurchaseService::RestoreProduct(const std::string& productId) {
  Profile* profile = PlayerProfile();
  auto* grants = eng::Services::Find<ZK_PurchaseGrants>();
  if (!profile || !grants)
    return false;
  std::optional<PurchaseGrant> grant = grants->Plan(productId);
  if (!grant)
    return false;
  bool changed = false;
  if (grant->noAds && !profile->LoadDefault<bool>(ProfileVariableType::NoAds, false)) {
    RemoveAdsInternal();
    changed = true;
  }
  if (!grant->kidId.empty() && !profile->HasKid(grant->kidId)) {
    profile->SaveKid(grant->kidId);
    changed = true;
  }
  // A member keeps the weekday of the last daily grant: restoring must not hand out today's skipers.
  if (grant->membership && !profile->IsExist(ProfileVariableType::ZK_EveryDaySkipersReward)) {
    profile->Set<int>(ProfileVariableType::ZK_EveryDaySkipersReward, grant->everyDaySkipers, true);
    profile->Set<std::chrono::weekday>(ProfileVariableType::ZK_EveryDaySkipersLastDay, grant->lastDay, true);
    changed = true;
  }
  if (grant->useSale50 && !profile->LoadDefault<bool>(ProfileVariableType::ZK_UseSale50, false)) {
    profile->Set<bool>(ProfileVariableType::ZK_UseSale50, true, true);
    changed = true;
  }
  // Listeners hear of a restore only when it altered the save.
  if (changed)
    Granted.Invoke(*grant);
  return changed;
}
