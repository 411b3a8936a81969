// The two analytics paths: readiness, the scene and window every custom event carries, names and
// parameters on each path, and failures that must never reach the game.

#include "../GameTestSupport.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsBackends.h"
#include "engine/platform/WallClock.h"
#include "game/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::EventLogBackend;
using eng::EventReportBackend;

std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

class AnalyticsServiceTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    EventLogBackend::ResetForTests();
    EventReportBackend::ResetForTests();
    previousSource = AnalyticsService::SetWindowNameSource(nullptr);
  }
  void TearDown() override {
    AnalyticsService::SetWindowNameSource(previousSource);
    EventLogBackend::ResetForTests();
    EventReportBackend::ResetForTests();
    GameTest::TearDown();
  }

  // Steps frames, with real pauses between them, until the service's back end has answered.
  bool AwaitAnswer(AnalyticsService* service) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (EventLogBackend::PendingChecks() > 0 && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      eng::Engine::Step(1.0 / 60);
    }
    eng::Engine::Step(1.0 / 60);
    return service->IsReady();
  }

  // A scene of the test's own, so the scene name is known and nothing else gets built.
  void LoadScene(const std::string& name) {
    const std::filesystem::path root = dataFolder / "resources";
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / (name + ".json")) << R"({"objects": [{"name": "Level"}]})";
    eng::Resources::SetRoot(root);
    ASSERT_TRUE(eng::Engine::LoadSceneNow(name));
  }

  std::vector<nlohmann::ordered_json> CustomEvents() const { return ReadLines(EventLogBackend::File()); }
  std::vector<nlohmann::ordered_json> GameEvents() const { return ReadLines(EventReportBackend::File()); }

  AnalyticsService::WindowNameSource previousSource;
};

TEST_F(AnalyticsServiceTest, InstanceIsOneKeptObjectNamedAfterTheService) {
  AnalyticsService* service = AnalyticsService::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->Owner().Name(), "AnalyticsService");
  EXPECT_TRUE(service->Owner().KeptAlive());
  EXPECT_EQ(AnalyticsService::Instance(), service);
  LoadScene("ZK_FullGame");
  EXPECT_EQ(AnalyticsService::Instance(), service);
}

TEST_F(AnalyticsServiceTest, InstanceFindsAServiceAlreadyInTheScene) {
  eng::GameObject* placed = eng::Engine::CreateObject("Services");
  AnalyticsService* existing = placed->AddComponent<AnalyticsService>();
  AnalyticsService::ResetForTests();
  EXPECT_EQ(AnalyticsService::Instance(), existing);
}

TEST_F(AnalyticsServiceTest, EventsBeforeTheBackEndIsReadyAreLostQuietly) {
  eng::LogCapture log;
  AnalyticsService* service = AnalyticsService::Instance();
  service->CustomEvent("ZK_shop_opened");
  ASSERT_TRUE(AwaitAnswer(service));
  service->CustomEvent("ZK_coin_maker_opened");
  const auto events = CustomEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "ZK_coin_maker_opened");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
}

TEST_F(AnalyticsServiceTest, CustomEventCarriesSceneAndWindowFirstAndUnderscoresInItsName) {
  LoadScene("ZK_FullGame");
  AnalyticsService* service = AnalyticsService::Instance();
  ASSERT_TRUE(AwaitAnswer(service));
  const std::vector<AnalyticsService::Parameter> parameters{{"try", 4}, {"placement", "shop"}};
  service->CustomEvent("level start", parameters);
  const auto events = CustomEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "level_start");
  EXPECT_EQ(events[0]["parameters"].dump(),
            R"({"Scene":"ZK_FullGame","Window":"None","try":4,"placement":"shop"})");
}

TEST_F(AnalyticsServiceTest, WindowIsTheActiveWindowsObjectOrNone) {
  AnalyticsService* service = AnalyticsService::Instance();
  ASSERT_TRUE(AwaitAnswer(service));
  std::string active = "ZK_ShopWindow";
  AnalyticsService::SetWindowNameSource([&] { return active; });
  service->CustomEvent("ShowWindow_ZK_ShopWindow");
  active.clear();
  service->CustomEvent("CloseWindow_ZK_ShopWindow");
  const auto events = CustomEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["parameters"]["Window"], "ZK_ShopWindow");
  EXPECT_EQ(events[1]["parameters"]["Window"], "None");
}

TEST_F(AnalyticsServiceTest, FailureWhileBuildingAnEventIsLoggedAndSwallowed) {
  AnalyticsService* service = AnalyticsService::Instance();
  ASSERT_TRUE(AwaitAnswer(service));
  AnalyticsService::SetWindowNameSource(
      []() -> std::string { throw std::runtime_error("window list broken"); });
  eng::LogCapture log;
  EXPECT_NO_THROW(service->CustomEvent("TryShowReward"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "window list broken"), 1);
  EXPECT_TRUE(CustomEvents().empty());
}

TEST_F(AnalyticsServiceTest, FailedDependencyCheckLogsItsStatusOnceAndDropsEveryEvent) {
  std::ofstream(dataFolder / "blocker") << "a file, not a folder";
  eng::DataFolder::Set((dataFolder / "blocker" / "data").string());
  eng::LogCapture log;
  AnalyticsService* service = AnalyticsService::Instance();
  EXPECT_FALSE(AwaitAnswer(service));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Could not resolve all analytics dependencies: UnavailableOther"),
            1);
  service->CustomEvent("ZK_power_up", std::vector<AnalyticsService::Parameter>{{"Step", 2}});
  eng::Engine::Step(1.0 / 60);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 1);
}

TEST_F(AnalyticsServiceTest, GameEventPassesUnchangedAndIsSentAtOnce) {
  ZK_GameMaster::SetEventTransport(&AnalyticsService::SendGameEvent);
  ZK_GameMaster::SendEvent("level start", {{"distance", int64_t{87}}, {"first", true}});
  ZK_GameMaster::SendEvent("ZK_reward_get_coins");
  EXPECT_EQ(EventReportBackend::BufferedCount(), 0u);
  const auto events = GameEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "level start");
  EXPECT_EQ(events[0]["parameters"].dump(), R"({"distance":87,"first":true})");
  EXPECT_EQ(events[1]["event"], "ZK_reward_get_coins");
  EXPECT_TRUE(events[1]["parameters"].empty());
}

TEST_F(AnalyticsServiceTest, GameEventPathNeedsNoReadinessCheck) {
  ZK_GameMaster::SetEventTransport(&AnalyticsService::SendGameEvent);
  ZK_GameMaster::SendEvent("ZK_Try", {{"ZK_Try", int64_t{1}}});
  EXPECT_EQ(GameEvents().size(), 1u);
  EXPECT_EQ(EventLogBackend::PendingChecks(), 0u);
}

// Needs the game master's creation step to install the transport (see AnalyticsService.h).
TEST_F(AnalyticsServiceTest, GameMasterCreationInstallsTheGameEventPath) {
  ZK_GameMaster::Instance();
  ZK_GameMaster::SendEvent("settings", {{"control_type", true}});
  const auto events = GameEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["event"], "settings");
}

} // namespace
