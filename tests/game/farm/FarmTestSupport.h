#pragma once

#include "../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/core/DataBase.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsData.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/farm/OfflineCoinMakerFarm.h"
#include "game/meta/couples/Couples.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// The coin maker on a scene of its own: the shipped couples and tuning, a wall clock the test
// moves by hand, and the analytics events caught.
class FarmTest : public GameTest {
protected:
  // 2026-12-26 00:00:00 UTC in the farm's time base.
  static constexpr double Today = 63933840000.0;

  void SetUp() override {
    GameTest::SetUp();
    now = Today;
    eng::WallClock::SetSource([this] {
      const double unix = now - 62135596800.0;
      return eng::WallClock::TimePoint(std::chrono::duration_cast<eng::WallClock::TimePoint::duration>(
          std::chrono::duration<double>(unix)));
    });
    StartGame();
  }

  void TearDown() override {
    eng::WallClock::SetSource(nullptr);
    GameTest::TearDown();
  }

  // The game master and the analytics catcher, as at the start of a program run.
  void StartGame() {
    ZK_GameMaster::Instance();
    ZK_GameMaster::SetEventTransport(
        [this](const std::string& name, const EventParameters&) { events.push_back(name); });
    eng::Engine::CreateObject("Settings")->AddComponent<ZK_GameSettings>(); // the registry's tuning
    Tune(*Tuning());
  }

  // Changes to the tuning a fixture plays with, made again at every program run.
  virtual void Tune(ZK_GameSettingsData&) {}

  // A new program run on the same data folder: nothing of this process's game is left.
  void Restart() {
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::PreferenceStore::Reload();
    StartGame();
  }

  static void SetSteps(int power, int bounce) {
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, power);
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Bounce, bounce);
  }

  static Profile& Save() { return *ZK_GameMaster::PlayerProfile(); }

  static std::shared_ptr<ZK_GameSettingsData> Tuning() {
    return ZK_GameMaster::Instance()->Data()->LoadData<ZK_GameSettingsData>();
  }

  // A shipped couple of each rarity.
  static const ZK_Couple& CoupleOf(ZK_RarityType rarity) {
    static const char* const ids[] = {"SheepPig", "PigChicken", "CowBear", "OwlElephant", "ElephantGiraffe"};
    return *ZK_Couples::Current()->GetCoupleById(ids[static_cast<int>(rarity)]);
  }

  // The farm's object as the game scene has it: the offline farm beside the farm. Nothing runs
  // until the next frame.
  ZK_CoinMakerFarm* MakeFarm(int activeOnStep = 2, float reductionStep = 600.f,
                             std::vector<float> divisors = {1.f, 2.f, 4.f}) {
    eng::GameObject* object = eng::Engine::CreateObject("CoinMakerFarm");
    offline = object->AddComponent<ZK_OfflineCoinMakerFarm>();
    offline->SetReduction(reductionStep, std::move(divisors));
    farm = object->AddComponent<ZK_CoinMakerFarm>();
    farm->SetActiveOnStep(activeOnStep);
    farm->CoinsAdded.Subscribe([this](int slot, uint64_t coins) { payouts.emplace_back(slot, coins); });
    farm->FarmSlotLockChanged.Subscribe(
        [this](int slot, bool locked) { slotLocks.emplace_back(slot, locked); });
    return farm;
  }

  // The farm's scene goes and a new one is loaded (the countdowns stay).
  void ReloadFarm(int activeOnStep = 2) {
    eng::Engine::DestroyImmediate(&farm->Owner());
    payouts.clear();
    slotLocks.clear();
    MakeFarm(activeOnStep);
  }

  // Steps frames of 1/60 s, moving the wall clock along unless it is held.
  void Run(double seconds, bool holdClock = false) {
    const double frame = 1.0 / 60.0;
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      if (!holdClock)
        now += frame;
      eng::Engine::Step(frame);
    }
  }

  // The payouts of one slot (0: the offline top-ups).
  std::vector<uint64_t> PaidBy(int slot) const {
    std::vector<uint64_t> paid;
    for (const auto& [from, coins] : payouts)
      if (from == slot)
        paid.push_back(coins);
    return paid;
  }

  double now = Today;
  ZK_CoinMakerFarm* farm = nullptr;
  ZK_OfflineCoinMakerFarm* offline = nullptr;
  std::vector<std::string> events;
  std::vector<std::pair<int, uint64_t>> payouts;
  std::vector<std::pair<int, bool>> slotLocks;
};
