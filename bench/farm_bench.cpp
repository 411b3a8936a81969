// The coin maker on the game screen, headless: a frame at the bow with three kids paying into the
// piggy bank (coins rising from the slots and flying into it), beside the same frame with the coin
// maker open but empty; and the offline calculation for the longest absence the steps pay for,
// beside its arithmetic alone.

#include "engine/core/Engine.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/GameMaster.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/farm/CoinMakerPiggyBank.h"
#include "game/farm/OfflineCoinMakerFarm.h"
#include "game/farm/WallClockSeconds.h"
#include "game/meta/couples/Couples.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"
#include "game/startup/StartupFlow.h"

#include "bench/FreshGame.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench::Frame;

// Frames one measured stretch covers: 20 s at the bow, in which three Epic kids (a payout every 20 s
// each, spread over the first second) each pay once and their coins fly into the piggy bank.
constexpr int StretchFrames = 1200;

// A save where the farm is open and every slot takes a kid: power and bounce past the farm's step,
// income at the step that opens slot 2, slot 3 opened just now; the three rarest kids owned and, with
// `withKids`, in the slots. Then the game scene, a second in.
struct FarmScreen : bench::FreshGame {
  std::array<const ZK_Couple*, 3> kids{};
  explicit FarmScreen(bool withKids) : FreshGame("longshot-farm-bench") {
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, 15);
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Bounce, 15);
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Income, 20);
    Profile* profile = ZK_GameMaster::PlayerProfile();
    const std::shared_ptr<ZK_Couples> couples = ZK_Couples::Current();
    if (!profile || !couples)
      throw std::runtime_error("no profile or couples list");
    std::vector<const ZK_Couple*> rarest;
    for (const ZK_Couple& couple : couples->CoupleList())
      rarest.push_back(&couple);
    ZK_Couples::SortByRarityStatic(rarest);
    const std::array<ProfileVariableType, 3> slots{ProfileVariableType::ZK_FarmKid1Id,
                                                   ProfileVariableType::ZK_FarmKid2Id,
                                                   ProfileVariableType::ZK_FarmKid3Id};
    for (size_t i = 0; i < kids.size(); ++i) {
      kids[i] = rarest.at(i);
      profile->SaveKid(kids[i]->Id());
      profile->Set<std::string>(slots[i], withKids ? kids[i]->Id() : std::string(), true);
    }
    profile->Set<double>(ProfileVariableType::ZK_UnlockSlotStartTime, WallClockSeconds(), true);
    eng::Engine::LoadSceneNow(StartupFlow::GameScene);
    Steps(60);
    ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
    if (!farm || !farm->Unlocked())
      throw std::runtime_error("the coin maker did not open");
    if (withKids && (farm->SlotIsEmpty(1) || farm->SlotIsEmpty(2) || farm->SlotIsEmpty(3)))
      throw std::runtime_error("a slot did not take its kid");
  }
};

void GameScreenStretches(benchmark::State& state, bool withKids) {
  FarmScreen screen(withKids);
  uint64_t paid = 0;
  ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  eng::Subscription payouts = farm->CoinsAdded.Subscribe([&](int, uint64_t coins) { paid += coins; });
  int flyingFrames = 0;
  double stepSeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < StretchFrames; ++i) {
      eng::Engine::Step(Frame);
      if (const auto* piggy = eng::Engine::FindObjectOfType<ZK_CoinMakerPiggyBank>();
          piggy && piggy->Flying())
        ++flyingFrames;
    }
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  payouts.Cancel();
  const double stretches = static_cast<double>(state.iterations());
  state.counters["frame_us"] = stepSeconds * 1e6 / (stretches * StretchFrames);
  state.counters["coins_per_stretch"] = static_cast<double>(paid) / stretches;
  state.counters["frames_with_coins_flying"] = flyingFrames / stretches;
}

// Three kids paying, coins flying into the piggy bank.
void BM_GameScreenFarmPaying(benchmark::State& state) { GameScreenStretches(state, true); }
// The floor: the same scene and save, the coin maker open with its slots empty.
void BM_GameScreenFarmEmpty(benchmark::State& state) { GameScreenStretches(state, false); }
BENCHMARK(BM_GameScreenFarmPaying)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameScreenFarmEmpty)->Unit(benchmark::kMillisecond);

// Seconds away that reach the last of the offline steps: the longest absence that pays.
double LongestAbsence(const ZK_OfflineCoinMakerFarm& offline) {
  return static_cast<double>(offline.ReductionStep()) *
         static_cast<double>(offline.ReductionMultipliers().size());
}

// The whole calculation of the shipped scene as a return after the longest absence meets it: the
// leave time read from the save, the slots' rate, the steps, the pop-up's amount saved and shown.
void BM_OfflineLongestAbsence(benchmark::State& state) {
  FarmScreen screen(true);
  ZK_OfflineCoinMakerFarm* offline = ZK_OfflineCoinMakerFarm::Instance();
  Profile* profile = ZK_GameMaster::PlayerProfile();
  const double away = LongestAbsence(*offline);
  uint64_t accrued = 0;
  eng::Subscription heard = offline->IncomeAccrued.Subscribe([&](uint64_t coins) { accrued = coins; });
  for (auto _ : state) {
    state.PauseTiming();
    ZK_OfflineCoinMakerFarm::ClearPendingIncome();
    profile->Set<double>(ProfileVariableType::ZK_OfflineCoinMakerLastTime, WallClockSeconds() - away, true);
    state.ResumeTiming();
    offline->TryCalculateIncome();
  }
  heard.Cancel();
  state.counters["coins"] = static_cast<double>(accrued);
  state.counters["steps"] = static_cast<double>(offline->ReductionMultipliers().size());
}
BENCHMARK(BM_OfflineLongestAbsence)->Unit(benchmark::kMicrosecond);

// The floor: the same absence's coins from the same kids, the arithmetic alone.
void BM_OfflineLongestAbsenceArithmetic(benchmark::State& state) {
  FarmScreen screen(true);
  const ZK_OfflineCoinMakerFarm* offline = ZK_OfflineCoinMakerFarm::Instance();
  const float multiplier = ZK_CoinMakerFarm::Instance()->Multiplier();
  const double away = LongestAbsence(*offline);
  uint64_t coins = 0;
  for (auto _ : state) {
    const uint64_t income = ZK_OfflineCoinMakerFarm::OfflineIncome(screen.kids, multiplier);
    const float gap = ZK_OfflineCoinMakerFarm::OfflineGap(screen.kids);
    coins = ZK_OfflineCoinMakerFarm::LongAbsenceCoins(away, offline->ReductionStep(),
                                                      offline->ReductionMultipliers(), income, gap);
    benchmark::DoNotOptimize(coins);
  }
  state.counters["coins"] = static_cast<double>(coins);
}
BENCHMARK(BM_OfflineLongestAbsenceArithmetic)->Unit(benchmark::kNanosecond);

} // namespace
