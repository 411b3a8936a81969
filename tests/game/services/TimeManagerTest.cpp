// The time service: creation, the once-a-second clock, pause and slow motion, the frame-rate
// meter, delayed calls on both clocks, and the network-time query against a local HTTP server.

#include "../../TestNames.h"
#include "../GameTestSupport.h"

#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "engine/tween/Tween.h"
#include "game/services/NetTimeSettings.h"
#include "game/services/TimeManager.h"
#include "tests/engine/platform/LocalHttpServer.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// 2024-05-01 12:00:00 UTC, then as many seconds on as the engine's real clock has run.
const Clock::time_point Epoch = Clock::time_point(1714564800s);

class TimeManagerTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::Tween::KillAll();
    eng::WallClock::SetSource([this] {
      return Epoch + jump +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(eng::Time::RealNow()));
    });
  }
  void TearDown() override {
    eng::WallClock::SetSource(nullptr);
    eng::Tween::KillAll();
    GameTest::TearDown();
  }

  Clock::duration jump{0}; // moves the device clock, as a user changing the date would
};

TEST_F(TimeManagerTest, FirstUseCreatesAKeptObjectWithTheClockAlreadySet) {
  eng::Time::SetScale(0.3f);
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->Owner().Name(), "ZK_TimeManager");
  EXPECT_TRUE(time->Owner().KeptAlive());
  EXPECT_EQ(time->Now(), Epoch);
  EXPECT_EQ(time->NowUnixSeconds(), 1714564800);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f);
  EXPECT_EQ(ZK_TimeManager::Instance(), time);
}

TEST_F(TimeManagerTest, UnixSecondsChangeAtMostOncePerRealSecondAndKeepCountingWhilePaused) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  time->SetPause(true);
  const int64_t first = time->NowUnixSeconds();
  int64_t last = first;
  int lastChange = 0;
  int changes = 0;
  for (int frame = 1; frame <= 60 * 4; ++frame) {
    eng::Engine::Step(1.0 / 60);
    if (time->NowUnixSeconds() != last) {
      if (changes > 0) {
        EXPECT_GE(frame - lastChange, 59) << "changed twice within a second";
      }
      last = time->NowUnixSeconds();
      lastChange = frame;
      ++changes;
    }
  }
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.f);
  EXPECT_GE(changes, 3);
  EXPECT_GE(last - first, 3);
}

TEST_F(TimeManagerTest, ResumeRefreshesNowAtOnceAndUnixSecondsAtTheNextRefresh) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  RunFor(0.5);
  jump = 1h;
  eng::Engine::NotifyPause(true);
  EXPECT_LT(time->Now(), Epoch + 1h);
  eng::Engine::NotifyPause(false);
  EXPECT_GE(time->Now(), Epoch + 1h);
  EXPECT_LT(time->NowUnixSeconds(), 1714564800 + 3600);
  RunFor(0.6);
  EXPECT_GE(time->NowUnixSeconds(), 1714564800 + 3600);
}

TEST_F(TimeManagerTest, TimeScaleSetForTheGameIsAppliedEveryFrame) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  time->SetTimeScale(0.5f);
  eng::Engine::Step(0.1);
  eng::Time::SetScale(3); // something else meddles; the next frame puts the game's scale back
  eng::Engine::Step(0.1);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.5f);
}

TEST_F(TimeManagerTest, PauseAndResumeRestoreTheScaleTakenAtCreationNotASlowMotion) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  time->SlowMo(2, 0.2f);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.2f);
  EXPECT_FLOAT_EQ(eng::Time::FixedStep(), 0.004f);
  time->SetPause(true);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.f);
  EXPECT_FLOAT_EQ(eng::Time::FixedStep(), 0.02f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.f);
  time->SetPause(false);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f);
  RunFor(3);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f);
  EXPECT_FLOAT_EQ(eng::Time::FixedStep(), 0.02f);
}

TEST_F(TimeManagerTest, SlowMotionWhilePausedOrWithoutAScaleDoesNothing) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  time->SlowMo(1, 0);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f);
  time->SetPause(true);
  time->SlowMo(2, 0.2f);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.f);
  EXPECT_FLOAT_EQ(eng::Time::FixedStep(), 0.02f);
}

TEST_F(TimeManagerTest, SlowMotionAloneLastsOneFrame) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  time->SlowMo(2, 0.2f);
  eng::Engine::Step(0.1);
  EXPECT_FLOAT_EQ(eng::Time::Delta(), 0.02f); // that frame ran slowed down
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 1.f);   // and the game's own scale came back for the next
}

TEST_F(TimeManagerTest, SlowMotionWithAMatchingScaleEndsAfterItsRealTime) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  time->SetTimeScale(0.2f);
  time->SlowMo(0.5f, 0.2f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.2f);
  EXPECT_FLOAT_EQ(eng::Time::FixedStep(), 0.004f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(eng::Time::FixedStep(), 0.02f);
}

struct FpsCase {
  const char* name;
  double frame; // seconds of real time per frame
  float scale;
  float fps;
  bool critical;
};

class TimeManagerFpsTest : public TimeManagerTest, public ::testing::WithParamInterface<FpsCase> {};

TEST_P(TimeManagerFpsTest, MeterSettlesOnTheFrameRate) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  time->SetTimeScale(GetParam().scale);
  for (double t = 0; t < 2; t += GetParam().frame)
    eng::Engine::Step(GetParam().frame);
  EXPECT_NEAR(time->CurrentFps(), GetParam().fps, 0.01f);
  EXPECT_EQ(time->IsFpsCritical(), GetParam().critical);
}

INSTANTIATE_TEST_SUITE_P(Rates, TimeManagerFpsTest,
                         ::testing::Values(FpsCase{"Smooth", 1.0 / 60, 1, 60, false},
                                           FpsCase{"SmoothInSlowMotion", 1.0 / 60, 0.5f, 60, false},
                                           FpsCase{"Struggling", 0.1, 1, 10, true},
                                           FpsCase{"Fine", 1.0 / 20, 1, 20, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TimeManagerTest, PausedFramesLeaveTheMeterFinite) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  RunFor(1);
  time->SetPause(true);
  RunFor(1);
  time->SetPause(false);
  RunFor(0.5); // the first window after the pause
  EXPECT_NEAR(time->CurrentFps(), 60.f, 0.01f);
}

TEST_F(TimeManagerTest, UnscaledDelayFiresWhilePausedAndScaledDelayWaitsForResume) {
  ZK_TimeManager* time = ZK_TimeManager::Instance();
  int unscaled = 0, scaled = 0;
  time->SetPause(true);
  time->UnscaledTweenDelay(1, [&] { ++unscaled; });
  time->ScaledTweenDelay(1, [&] { ++scaled; });
  RunFor(0.9);
  EXPECT_EQ(unscaled, 0);
  RunFor(0.2);
  EXPECT_EQ(unscaled, 1);
  RunFor(3);
  EXPECT_EQ(scaled, 0);
  time->SetPause(false);
  RunFor(0.9);
  EXPECT_EQ(scaled, 0);
  RunFor(0.2);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(TimeManagerTest, FailingDelayedActionIsLoggedAndTheGameGoesOn) {
  eng::LogCapture log;
  int after = 0;
  ZK_TimeManager::Instance()->ScaledTweenDelay(0.1f, [] { throw std::runtime_error("window missing"); });
  ZK_TimeManager::Instance()->ScaledTweenDelay(0.2f, [&] { ++after; });
  RunFor(0.5);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "window missing"), 1);
  EXPECT_EQ(after, 1);
}

struct DateCase {
  const char* text;
  std::optional<int64_t> unixSeconds;
};

class HttpDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(HttpDateTest, ParsesExactlyTheHttpDateForm) {
  const auto parsed = ZK_TimeManager::ParseHttpDate(GetParam().text);
  ASSERT_EQ(parsed.has_value(), GetParam().unixSeconds.has_value()) << GetParam().text;
  if (parsed) {
    EXPECT_EQ(parsed->time_since_epoch().count(), *GetParam().unixSeconds) << GetParam().text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, HttpDateTest,
    ::testing::Values(DateCase{"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
                      DateCase{"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
                      DateCase{"Thu, 01 Jan 1970 00:00:00 GMT", 0},
                      DateCase{"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt}, // wrong day of the week
                      DateCase{"Thu, 29 Feb 2001 00:00:00 GMT", std::nullopt}, // no such date
                      DateCase{"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
                      DateCase{"Sun, 06 Nov 1994 08:60:37 GMT", std::nullopt},
                      DateCase{"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
                      DateCase{"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
                      DateCase{"Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt},
                      DateCase{"Sun, 06 Nox 1994 08:49:37 GMT", std::nullopt},
                      DateCase{"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt}, // the old RFC 850 form
                      DateCase{"Sun Nov  6 08:49:37 1994", std::nullopt},       // the asctime form
                      DateCase{"Sun, 06 Nov 19a4 08:49:37 GMT", std::nullopt}, DateCase{"", std::nullopt}),
    [](const ::testing::TestParamInfo<DateCase>& info) {
      return (info.param.unixSeconds ? "Reads_" : "Refuses_") + testnames::Word(info.param.text);
    });

// The network-time query, with the settings asset written into a resource folder of the test's own.
class NetTimeTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    resources = dataFolder / "resources";
    std::filesystem::create_directories(resources / "Data");
    Configure(server.Address());
  }
  void TearDown() override {
    if (oldZone)
      ::setenv("TZ", oldZone->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
    GameTest::TearDown();
  }

  void Configure(const std::string& url, double timeout = 2) {
    std::ofstream(resources / "Data" / "ZK_NetTimeSettings.json")
        << R"({"type": "ZK_NetTimeSettings", "_serverUrl": ")" << url << R"(", "_timeoutSeconds": )"
        << timeout << "}";
    eng::Resources::SetRoot(resources); // also forgets the cached copy of the last settings
  }

  // Three hours east of Greenwich, so local time differs from UTC.
  void ThreeHoursEast() {
    if (const char* zone = std::getenv("TZ"))
      oldZone = zone;
    ::setenv("TZ", "ZZZ-3", 1);
    ::tzset();
  }

  testhttp::LocalHttpServer server;
  std::filesystem::path resources;
  std::optional<std::string> oldZone;
};

TEST_F(NetTimeTest, ReturnsTheServersDateAsLocalTime) {
  ThreeHoursEast();
  server.Respond(testhttp::Answer(200, "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n", "<html></html>"));
  Configure(server.Address("/some/page?lang=en"));
  const std::chrono::local_seconds local = ZK_TimeManager::GetNetTime();
  EXPECT_EQ(local.time_since_epoch().count(), 784111777 + 3 * 3600);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(server.Requests()[0].starts_with("GET / HTTP/1.1")) << "asks the root, not the configured path";
}

TEST_F(NetTimeTest, AnyStatusWithAGoodDateHeaderWillDo) {
  ThreeHoursEast();
  server.Respond(testhttp::Answer(
      301, "Location: http://elsewhere.invalid/\r\ndate: Thu, 01 Jan 1970 00:01:00 GMT\r\n", ""));
  EXPECT_EQ(ZK_TimeManager::GetNetTime().time_since_epoch().count(), 60 + 3 * 3600);
  EXPECT_EQ(server.Requests().size(), 1u); // the redirect is not followed
}

struct FailureCase {
  const char* name;
  std::string answer; // empty: the server hangs up
  const char* message;
};

class NetTimeFailureTest : public NetTimeTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(NetTimeFailureTest, BadAnswersReachTheCallerAsErrors) {
  if (GetParam().answer.empty())
    server.Behave(testhttp::LocalHttpServer::Behaviour::HangUp);
  else
    server.Respond(GetParam().answer);
  try {
    ZK_TimeManager::GetNetTime();
    FAIL() << "no error";
  } catch (const NetTimeError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NetTimeFailureTest,
    ::testing::Values(
        FailureCase{"NoDate", testhttp::Answer(200, "Server: test\r\n", "hi"), "no date header"},
        FailureCase{"Malformed", testhttp::Answer(200, "Date: yesterday\r\n", ""), "malformed date"},
        FailureCase{"OldForm", testhttp::Answer(200, "Date: Sunday, 06-Nov-94 08:49:37 GMT\r\n", ""),
                    "malformed date"},
        FailureCase{"HangUp", "", "network time"}),
    [](const auto& info) { return info.param.name; });

TEST_F(NetTimeTest, UnreachableOrSilentServerIsAnErrorWithinTheTimeLimit) {
  server.Behave(testhttp::LocalHttpServer::Behaviour::Silent);
  Configure(server.Address(), 0.3);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(ZK_TimeManager::GetNetTime(), NetTimeError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);

  int closedPort = 0;
  {
    testhttp::LocalHttpServer gone;
    closedPort = gone.Port();
  }
  Configure("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  EXPECT_THROW(ZK_TimeManager::GetNetTime(), NetTimeError);
}

TEST_F(NetTimeTest, OnlyAPlainHttpServerWithoutCredentialsIsAsked) {
  for (const std::string& url :
       {std::string("https://127.0.0.1:") + std::to_string(server.Port()) + "/",
        std::string("http://user:secret@127.0.0.1:") + std::to_string(server.Port()) + "/",
        std::string("http:///"), std::string("file:///etc/passwd")}) {
    Configure(url);
    EXPECT_THROW(ZK_TimeManager::GetNetTime(), NetTimeError) << url;
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(NetTimeTest, MissingSettingsAreAnError) {
  std::filesystem::remove(resources / "Data" / "ZK_NetTimeSettings.json");
  eng::Resources::SetRoot(resources);
  EXPECT_THROW(ZK_TimeManager::GetNetTime(), NetTimeError);
}

TEST(NetTimeSettingsTest, ShippedSettingsNameAPlainHttpServer) {
  eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
  std::string error;
  auto settings = std::dynamic_pointer_cast<ZK_NetTimeSettings>(
      eng::Loader::LoadAsset(ZK_NetTimeSettings::ResourcePath, error));
  ASSERT_NE(settings, nullptr) << error;
  ASSERT_TRUE(settings->RootAddress().has_value());
  EXPECT_TRUE(settings->RootAddress()->starts_with("http://"));
  EXPECT_GT(settings->TimeoutSeconds(), 0.f);
}

} // namespace
