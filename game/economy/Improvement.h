#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

class ZK_CoinsCurrency;

// One of the three upgrades coins buy (power, bounce, income): a step that only grows, kept in its
// preference entry (1 when absent), priced from the tuning, and reported to its button. The kinds
// say what their step does and when they are locked; buying, pricing and reporting are the same for
// all three. The screens above listen to the events; the bow reads the steps (it sits above the
// economy).
class ZK_Improvement : public eng::Component {
public:
  // The bought step; saved under the kind's preference key at every purchase.
  int Step = 1;

  // (step, cost of the next step, the balance falls short of it, coins the offer would pay)
  eng::Event<int, uint64_t, bool, uint64_t> ViewRefreshed;
  // Lock progress, 0 (just started) to 1 (open). Never raised by an upgrade without a lock.
  eng::Event<float> LockRefreshed;
  // A step was bought (Step is the new one).
  eng::Event<> Improved;
  // The tutorial lets the button be used (true) or holds it (false).
  eng::Event<bool> ActiveChanged;

  void Awake() override;
  void Start() override;

  // Buys `value` steps for the price of those steps. Refused (false, nothing changed, nothing
  // raised) while locked, for a value below 1, or when the balance does not cover the price.
  bool Improve(int value);
  // The cost of step `step`: the start cost multiplied once per step past the first, in single
  // precision, truncated; steps 0 and 1 cost the start cost.
  uint64_t GetCostForStep(int step) const;
  // The cost of the next `quantity` steps from Step on; 0 for a quantity below 1.
  uint64_t GetCostForNextSteps(int quantity) const;
  // _cost = the cost of the current step.
  void UpdateCost();
  // Raises ViewRefreshed with the current step, cost and offer.
  void RefreshView();
  // Tells the button whether it may be used (the tutorial's gate).
  virtual void SetActive(bool active);
  // Affordable and open.
  bool CanImprove() const;
  // Raises LockRefreshed with the lock's progress (kinds with a lock).
  virtual void TryUnlock() {}

  // Lock progress, 0..1; 1 for a kind without a lock.
  virtual float LockProgress() const { return 1.f; }
  // Whether the step can not be bought yet whatever the balance.
  virtual bool IsLocked() const { return false; }

  uint64_t Cost() const { return _cost; }
  bool IsAds() const { return _isAds; }
  // The coins the offer of an unaffordable step pays: the current step's cost and the next one's.
  uint64_t OfferReward() const;

  // The preference key this kind keeps its step under.
  virtual const char* StepKey() const = 0;
  // The step as saved (1 when absent, never below 1).
  static int SavedStepUnder(const char* key);

protected:
  // The kind's tuning: start cost and the factor per further step.
  virtual int StartCost() const = 0;
  virtual float CostMultiplier() const = 0;
  // The click of its button and its analytics event ("ZK_power_up", ...).
  virtual const char* ImproveSound() const = 0;
  virtual const char* ImprovedEvent() const = 0;
  // Power raises Improved before reporting; the others report first.
  virtual bool RaisesBeforeReporting() const { return false; }
  // The feedback played as a step is bought, before anything changes.
  virtual void ShowImproveEffect() {}
  // Puts the step's effect where its readers find it (when first active and after each purchase).
  virtual void ApplyStep() {}
  // After everything else of a purchase.
  virtual void AfterImproved() {}

  // The scene's wallet (found or made).
  static ZK_CoinsCurrency& Wallet();
  // A kind's instance: found among the loaded objects on first use and remembered.
  template <typename T>
  static T* FindInstance(eng::Ref<T>& cache) {
    if (!cache)
      cache = eng::Engine::FindObjectOfType<T>();
    return cache.Get();
  }

  uint64_t _cost = 0;  // price of the next step (the current Step's cost)
  bool _isAds = false; // the balance falls short of _cost: the button offers coins instead

private:
  void ListenToOthers();
  void Report() const;
};
