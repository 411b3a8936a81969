/*
 * Keeps a bought step and its coins consistent across a kill by holding a JSON journal entry while
 * the two are saved. Buy writes the entry, then the step, then the balance, and removes the entry
 * last. Settle runs when a wallet loads and compares the entry with the saved step and balance to
 * decide whether the price is still owed.
 */
#include "game/economy/ImprovementPurchase.h"

#include "engine/core/Log.h"
#include "engine/io/PreferenceStore.h"
#include "game/economy/CoinsCurrency.h"
#include "game/persistence/PrefsKeys.h"

#include <nlohmann/json.hpp>

namespace improvement_purchase {

std::string Entry::ToText() const {
  return nlohmann::json{{"step_key", stepKey}, {"from", from}, {"to", to}, {"gold", gold}, {"price", price}}
      .dump();
}

bool Entry::FromText(const std::string& text, Entry& entry) {
  // With exceptions turned off, text that does not parse yields a discarded value, which is not an
  // object and so is refused below.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object())
    return false;
  // Presence is tested before the lookup because operator[] on a const json requires the key to
  // exist.
  const auto has = [&json](const char* key, auto check) { return json.contains(key) && check(json[key]); };
  if (!has("step_key", [](const nlohmann::json& v) { return v.is_string(); }) ||
      !has("from", [](const nlohmann::json& v) { return v.is_number_integer(); }) ||
      !has("to", [](const nlohmann::json& v) { return v.is_number_integer(); }) ||
      !has("gold", [](const nlohmann::json& v) { return v.is_number_unsigned(); }) ||
      !has("price", [](const nlohmann::json& v) { return v.is_number_unsigned(); }))
    return false;
  entry.stepKey = json["step_key"].get<std::string>();
  entry.from = json["from"].get<int>();
  entry.to = json["to"].get<int>();
  entry.gold = json["gold"].get<uint64_t>();
  entry.price = json["price"].get<uint64_t>();
  return true;
}

bool Buy(ZK_CoinsCurrency& wallet, const std::string& stepKey, int from, int to, uint64_t price) {
  if (price > wallet.Get())
    return false;
  // Saved() rather than Get(): Settle compares this with the balance loaded from the profile,
  // which includes delayed adds.
  const Entry entry{stepKey, from, to, wallet.Saved(), price};
  eng::PreferenceStore::SetString(PrefsKeys::ZK_ImprovementPurchase, entry.ToText());
  eng::PreferenceStore::SetInt(stepKey, to);
  wallet.SpendCoins(price);
  eng::PreferenceStore::DeleteKey(PrefsKeys::ZK_ImprovementPurchase);
  return true;
}

bool Pending() { return eng::PreferenceStore::HasKey(PrefsKeys::ZK_ImprovementPurchase); }

uint64_t Settle(uint64_t savedGold) {
  if (!Pending())
    return savedGold;
  const std::string text = eng::PreferenceStore::GetString(PrefsKeys::ZK_ImprovementPurchase);
  eng::PreferenceStore::DeleteKey(PrefsKeys::ZK_ImprovementPurchase);
  Entry entry;
  if (!Entry::FromText(text, entry)) {
    eng::Log::Error("improvement purchase: a damaged journal entry was dropped: {}", text);
    return savedGold;
  }
  const int step = eng::PreferenceStore::GetInt(entry.stepKey, 1);
  // Take step 2 to 3, gold 500, price 200. Step 3 with 500 saved still owes the price, so 300 is
  // returned; step 3 with 300 saved has been paid; step 2 was never bought.
  if (step != entry.to || savedGold != entry.gold || entry.price == 0 || entry.price > savedGold)
    return savedGold; // nothing was bought, or the purchase was whole
  eng::Log::Info("improvement purchase: {} step {} was saved before its {} coins were taken; taken now",
                 entry.stepKey, entry.to, entry.price);
  return savedGold - entry.price;
}

} // namespace improvement_purchase
