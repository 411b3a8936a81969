/*
 * Runs the buying cycle the upgrades share: load the saved step, price it, compare the price with
 * the wallet and publish the result as events. Awake prepares step and cost; Start subscribes to
 * the other upgrades and the wallet. Improve saves through improvement_purchase::Buy before it
 * changes Step. The stored _cost has to be recomputed after each change of Step, because
 * RefreshView and CanImprove read it as it stands.
 */
#include "game/economy/Improvement.h"

#include "engine/io/PreferenceStore.h"
#include "game/core/GameMaster.h"
#include "game/core/GameSettingsData.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/ImprovementPurchase.h"
#include "game/ui/AudioManager.h"

#include <algorithm>
#include <limits>

int ZK_Improvement::SavedStepUnder(const char* key) {
  // A hand-edited or damaged entry below 1 reads as the first step.
  return std::max(1, eng::PreferenceStore::GetInt(key, 1));
}

ZK_CoinsCurrency& ZK_Improvement::Wallet() { return *ZK_CoinsCurrency::Instance(); }

void ZK_Improvement::Awake() {
  // The step and its price are ready before any button asks, whichever wakes first.
  Step = SavedStepUnder(StepKey());
  UpdateCost();
}

void ZK_Improvement::Start() {
  ListenToOthers();
  ApplyStep();
  TryUnlock();
  UpdateCost();
  RefreshView();
}

void ZK_Improvement::ListenToOthers() {
  // Another upgrade bought changes the balance and may open a lock; so does any change of coins.
  for (ZK_Improvement* other : eng::Engine::FindObjectsOfType<ZK_Improvement>()) {
    // Improve already refreshes the upgrade it was called on.
    if (other == this)
      continue;
    other->Improved.Subscribe(this, [this] {
      TryUnlock();
      RefreshView();
    });
  }
  ZK_CoinsCurrency& wallet = Wallet();
  wallet.CoinsAdded.Subscribe(this, [this] { RefreshView(); });
  wallet.CoinsSpended.Subscribe(this, [this] { RefreshView(); });
}

uint64_t ZK_Improvement::GetCostForStep(int step) const {
  return ZK_GameSettingsData::UpgradeCost(StartCost(), CostMultiplier(), step);
}

uint64_t ZK_Improvement::GetCostForNextSteps(int quantity) const {
  uint64_t sum = 0;
  // At Step 3 a quantity of 2 sums the costs of steps 3 and 4. The loop ends early once the sum is
  // saturated, as further steps cannot raise it.
  for (int i = 0; i < quantity && sum < std::numeric_limits<uint64_t>::max(); ++i)
    sum = ZK_CoinsCurrency::SaturatingAdd(sum, GetCostForStep(Step + i));
  return sum;
}

uint64_t ZK_Improvement::OfferReward() const {
  return ZK_CoinsCurrency::SaturatingAdd(GetCostForStep(Step), GetCostForStep(Step + 1));
}

void ZK_Improvement::UpdateCost() { _cost = GetCostForStep(Step); }

void ZK_Improvement::RefreshView() {
  // Get leaves out payouts still counting up, so the step becomes affordable only when they land.
  _isAds = Wallet().Get() < _cost;
  ViewRefreshed.Invoke(Step, _cost, _isAds, OfferReward());
}

void ZK_Improvement::SetActive(bool active) { ActiveChanged.Invoke(active); }

bool ZK_Improvement::CanImprove() const { return !IsLocked() && Wallet().Get() >= _cost; }

bool ZK_Improvement::Improve(int value) {
  if (value < 1 || IsLocked())
    return false;
  ZK_CoinsCurrency& wallet = Wallet();
  const uint64_t price = GetCostForNextSteps(value);
  if (price > wallet.Get())
    return false;
  ShowImproveEffect();
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot(ImproveSound());
  const int from = Step;
  // Step still holds the old value here, so a refused purchase leaves the upgrade's step and cost
  // as they were.
  if (!improvement_purchase::Buy(wallet, StepKey(), from, from + value, price))
    return false;
  Step = from + value;
  ApplyStep();
  UpdateCost();
  // A refresh set off by CoinsSpended during Buy still saw the old step and cost, and a price of 0
  // raises no CoinsSpended at all, so the new values are published here.
  RefreshView();
  if (RaisesBeforeReporting()) {
    Improved.Invoke();
    Report();
  } else {
    Report();
    Improved.Invoke();
  }
  AfterImproved();
  return true;
}

void ZK_Improvement::Report() const {
  ZK_GameMaster::Report(ImprovedEvent(), {{"Step", static_cast<int64_t>(Step)}});
}
