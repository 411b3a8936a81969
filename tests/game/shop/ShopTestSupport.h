#pragma once

// A small game scene for the shop: the power upgrade at a chosen step, the wallets, the shop's
// grants, and the shipped shop data and prices. Purchases go through the platform's local store
// and its panel, as the player makes them.

#include "../GameTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/Store.h"
#include "engine/platform/WallClock.h"
#include "game/core/DataBase.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/PowerImprovement.h"
#include "game/economy/SkipersCurrency.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"
#include "game/services/PurchaseService.h"
#include "game/shop/PurchasesAccrual.h"
#include "game/shop/Shop.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ShopTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    StartGame();
  }

  // A start of the game on the data folder as it stands: the game master, its services, and
  // the events they send.
  void StartGame() {
    ZK_GameMaster::Instance();
    ZK_GameMaster::SetEventTransport(
        [this](const std::string& name, const EventParameters&) { events.push_back(name); });
  }

  // A kill and a new start: nothing of this process's game is left but the data folder.
  void Restart() {
    eng::Engine::Reset();
    eng::RunWideState::ResetAll();
    eng::PreferenceStore::Reload();
    eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
    StartGame();
  }

  // The game scene's part the shop needs, started; `withShop` false leaves the shop's grants out
  // (a scene that cannot grant).
  void MakeScene(int powerStep = 1, bool withShop = true) {
    MakeTuning();
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, powerStep);
    eng::GameObject* level = eng::Engine::CreateObject("Level");
    power = level->AddComponent<ZK_PowerImprovement>();
    if (withShop)
      eng::Engine::CreateObject("Purchases")->AddComponent<ZK_PurchasesAccrual>();
    ZK_CoinsCurrency::Instance();
    ZK_SkipersCurrency::Instance();
    eng::Engine::Step(1.0 / 60);
    ASSERT_GT(power->GetCostForStep(powerStep), 0u)
        << "upgrades have prices, so coin packs are worth something";
  }

  // The game scene's first object, the shipped tuning, as the scene names it.
  void MakeTuning() {
    const std::filesystem::path root = dataFolder / "tuning";
    std::filesystem::create_directories(root / "Data");
    std::filesystem::copy_file(
        std::filesystem::path(LONGSHOT_ASSETS_DIR) / "Data" / "ZK_GameSettingsData.json",
        root / "Data" / "ZK_GameSettingsData.json", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(root / "GameSettings.json")
        << R"({"name": "GameSettings", "components": [{"type": "ZK_GameSettings", )"
        << R"("_QV_GameSettings": "Data/ZK_GameSettingsData", "_ZK_GameSettings": "Data/ZK_GameSettingsData"}]})";
    eng::Resources::SetRoot(root.string());
    eng::Loader::Instantiate("GameSettings");
    eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
  }

  static PurchaseService& Service() { return *ZK_GameMaster::Instance()->PurchaseService(); }
  static Profile& Save() { return *ZK_GameMaster::PlayerProfile(); }
  static std::shared_ptr<ZK_Shop> ShopData() {
    return ZK_GameMaster::Instance()->Data()->LoadData<ZK_Shop>();
  }

  // Lets the store's processing delay run out.
  void WaitForStore() { RunFor(eng::Store::Control().processSeconds + 0.2); }
  // Answers the open purchase panel, then lets the result arrive.
  void Confirm() {
    ASSERT_TRUE(eng::Store::PanelOpen());
    eng::Store::Confirm();
    WaitForStore();
  }
  // The player buys the product through the service and confirms.
  void BuyAndConfirm(const std::string& productId) {
    ASSERT_TRUE(Service().Buy(productId)) << productId;
    Confirm();
  }

  // The coins the next `steps` power steps cost from the current one, summed here step by step.
  uint64_t CostOfSteps(int from, int steps) const {
    uint64_t sum = 0;
    for (int step = from; step < from + steps; ++step)
      sum += power->GetCostForStep(step);
    return sum;
  }

  static uint64_t Gold() { return ZK_CoinsCurrency::Instance()->Get(); }
  static uint64_t GoldOnDisk() { return Save().LoadDefault<uint64_t>(ProfileVariableType::Gold, 0); }
  static int Skipers() { return ZK_SkipersCurrency::Instance()->Get(); }
  static bool NoAds() { return Save().LoadDefault<bool>(ProfileVariableType::NoAds, false); }
  static bool Sale50() { return Save().LoadDefault<bool>(ProfileVariableType::ZK_UseSale50, false); }

  // The calendar clock, fixed at a day of the week (UTC).
  static void SetToday(std::chrono::sys_days day) {
    eng::WallClock::SetSource(
        [day] { return std::chrono::system_clock::time_point(day) + std::chrono::hours(12); });
  }

  void TearDown() override {
    eng::WallClock::SetSource(nullptr);
    GameTest::TearDown();
  }

  std::vector<std::string> events;
  ZK_PowerImprovement* power = nullptr;
};
