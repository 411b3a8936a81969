// The two local analytics back ends: the readiness check that runs on a thread of its own and
// reports on the main thread, the JSON lines each writes, buffering and what happens when the data
// folder cannot be written.

#include "../../ChildProcess.h"
#include "../EngineTestSupport.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/AnalyticsBackends.h"
#include "engine/platform/WallClock.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::DependencyStatus;
using eng::EventLogBackend;
using eng::EventReportBackend;

// Drives two process-wide analytics back ends through their static calls, then reads their files
// back as JSON, so a test judges the bytes on disk as well as the return values. The fixture
// supplies a temporary data folder, a fixed clock and freshly reset back ends. EventLogBackend
// refuses events until its readiness check has answered, while EventReportBackend takes them at
// once and writes them when SendBufferedEvents is called. ReadLines parses strictly, so a broken
// line throws and fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

// The back ends, the data folder and the clock are statics that outlive a test, so the fixture
// resets them on both sides of it. Without that, buffered events or a finished check would leak
// into the next test.
class AnalyticsBackendsTest : public enginetest::EngineTest {
protected:
  void SetUp() override {
    enginetest::EngineTest::SetUp();
    EventLogBackend::ResetForTests();
    EventReportBackend::ResetForTests();
    // The folder is named here but not created, which lets the readiness test watch the check make
    // it.
    eng::DataFolder::Set((folder.Path() / "data").string());
    // 2024-05-01 12:00:00.250 UTC
    eng::WallClock::SetSource(
        [] { return eng::WallClock::TimePoint(std::chrono::milliseconds(1714564800250)); });
  }
  void TearDown() override {
    EventLogBackend::ResetForTests();
    EventReportBackend::ResetForTests();
    eng::WallClock::SetSource(nullptr);
    eng::DataFolder::Set("");
    enginetest::EngineTest::TearDown();
  }

  // Steps frames, with real pauses between them, until the check has answered (or 5 s pass).
  std::optional<DependencyStatus> AwaitCheck() {
    // Stays empty on a timeout, and an empty optional equals no DependencyStatus, so a caller's
    // comparison fails instead of taking silence for an answer.
    std::optional<DependencyStatus> status;
    EventLogBackend::CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The answer is delivered inside Step on this thread, so status needs no lock. The 1/60 is
    // simulated time and passes at once; the sleep is what gives the checking thread real time to
    // work.
    while (!status && std::chrono::steady_clock::now() < giveUp) {
      eng::Engine::Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return status;
  }

  // Points the data folder below a plain file, where nothing can be created.
  void BreakDataFolder() {
    // A path that leads through a plain file cannot be created even by root, whom permission bits
    // would not stop.
    folder.Write("blocker", "a file, not a folder");
    eng::DataFolder::Set((folder.Path() / "blocker" / "data").string());
  }

  enginetest::TempFolder folder;
};

TEST_F(AnalyticsBackendsTest, ReadinessCheckWorksOnItsOwnThreadAndAnswersOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::optional<std::thread::id> answeredOn;
  bool readyWhenAnswered = false;
  // DefaultApp is read inside the callback because the app must already be there when the answer
  // arrives; reading it afterwards could not tell the two orders apart.
  EventLogBackend::CheckAndFixDependencies([&](DependencyStatus status) {
    answeredOn = std::this_thread::get_id();
    readyWhenAnswered = status == DependencyStatus::Available && EventLogBackend::DefaultApp() != nullptr;
  });
  EXPECT_FALSE(answeredOn);
  // Without a single frame the check still does its work (it makes the missing data folder)...
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The file's appearance shows that the checking thread has reached the disk. No frame is stepped
  // in this loop, so the answer has to be still waiting when it ends.
  while (!std::filesystem::exists(EventLogBackend::File()) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(std::filesystem::exists(EventLogBackend::File()));
  EXPECT_FALSE(answeredOn);
  // The app stays hidden until the answer is delivered, even though the work on disk has been
  // done.
  EXPECT_EQ(EventLogBackend::DefaultApp(), nullptr);
  // ...and its answer arrives with the next frame, on the thread that runs frames.
  eng::Engine::Step(1.0 / 60);
  // One frame can be too early, as the file may exist a moment before the answer is queued, so
  // frames are repeated until the deadline set above.
  while (!answeredOn && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    eng::Engine::Step(1.0 / 60);
  }
  ASSERT_TRUE(answeredOn);
  EXPECT_EQ(*answeredOn, mainThread);
  EXPECT_TRUE(readyWhenAnswered);
  EXPECT_EQ(EventLogBackend::PendingChecks(), 0u);
}

TEST_F(AnalyticsBackendsTest, LoggedEventIsOneJsonLineWithItsParametersInOrder) {
  // Refused before the check, and it must leave no trace: the count of two lines below would be
  // three if the event had been kept for later.
  EXPECT_FALSE(EventLogBackend::LogEvent("too_early", {}));
  ASSERT_EQ(AwaitCheck(), DependencyStatus::Available);
  EXPECT_TRUE(
      EventLogBackend::LogEvent("level_start", {{"Scene", "ZK_FullGame"}, {"Window", "None"}, {"try", 3}}));
  EXPECT_TRUE(EventLogBackend::LogEvent("ZK_first_space", {}));
  const auto lines = ReadLines(EventLogBackend::File());
  ASSERT_EQ(lines.size(), 2u);
  // ordered_json keeps the order of the file, where plain nlohmann::json would sort the keys and
  // hide a wrong order. The fixed clock's 1714564800250 ms gives the .250 in the time, and try
  // stays a number without quotes.
  EXPECT_EQ(lines[0].dump(), R"({"time":"2024-05-01T12:00:00.250Z","event":"level_start",)"
                             R"("parameters":{"Scene":"ZK_FullGame","Window":"None","try":3}})");
  EXPECT_EQ(lines[1]["event"], "ZK_first_space");
  EXPECT_TRUE(lines[1]["parameters"].empty());
}

TEST_F(AnalyticsBackendsTest, CheckFailsWhenTheDataFolderCannotBeMade) {
  BreakDataFolder();
  // A failed check is still an answer: the callback runs with a status, which differs from the
  // empty optional of a timeout.
  EXPECT_EQ(AwaitCheck(), DependencyStatus::UnavailableOther);
  EXPECT_EQ(EventLogBackend::DefaultApp(), nullptr);
  EXPECT_FALSE(EventLogBackend::LogEvent("level_start", {{"try", 1}}));
}

TEST_F(AnalyticsBackendsTest, ReportedEventsWaitInTheBufferUntilSent) {
  // No readiness check comes first, as this back end needs none. The values are an integer, a
  // bool, a double and text, to show that they keep their JSON kinds.
  EventReportBackend::ReportEvent(
      "level finish",
      {{"distance", int64_t{120}}, {"ok", true}, {"ratio", 0.5}, {"name", std::string("ZK_Try")}});
  EventReportBackend::ReportEvent("ZK_income_unlocked", {});
  EXPECT_EQ(EventReportBackend::BufferedCount(), 2u);
  // Reporting touches memory alone; the file first appears with the send.
  EXPECT_FALSE(std::filesystem::exists(EventReportBackend::File()));
  EXPECT_TRUE(EventReportBackend::SendBufferedEvents());
  EXPECT_EQ(EventReportBackend::BufferedCount(), 0u);
  const auto lines = ReadLines(EventReportBackend::File());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "level finish");
  EXPECT_EQ(lines[0]["parameters"]["distance"], 120);
  EXPECT_EQ(lines[0]["parameters"]["ok"], true);
  // 0.5 has an exact binary form, so plain equality is enough here.
  EXPECT_EQ(lines[0]["parameters"]["ratio"], 0.5);
  EXPECT_EQ(lines[0]["parameters"]["name"], "ZK_Try");
  EXPECT_EQ(lines[1]["event"], "ZK_income_unlocked");
}

TEST_F(AnalyticsBackendsTest, TextThatIsNotUtf8StillMakesAValidLine) {
  // The byte ff cannot occur in UTF-8, and c3 opens a two-byte character that is cut off. By
  // default nlohmann's dump throws on such text, which would lose the event.
  EventReportBackend::ReportEvent("bad\xff", {{"value", std::string("a\xc3")}});
  ASSERT_TRUE(EventReportBackend::SendBufferedEvents());
  const auto lines = ReadLines(EventReportBackend::File());
  ASSERT_EQ(lines.size(), 1u);
  // These three bytes are U+FFFD, the replacement character, standing where the bad byte was.
  EXPECT_EQ(lines[0]["event"], "bad\xef\xbf\xbd");
}

TEST_F(AnalyticsBackendsTest, UnsentEventsAreKeptUntilTheFolderCanBeWritten) {
  eng::LogCapture log;
  // BreakDataFolder overwrites the path, so the good one is kept for the second half of the test.
  const std::string good = eng::DataFolder::Path();
  BreakDataFolder();
  EventReportBackend::ReportEvent("one", {});
  EXPECT_FALSE(EventReportBackend::SendBufferedEvents());
  // A second event and a second failed send belong to the same streak of failures, so both events
  // stay buffered and no further error is logged.
  EventReportBackend::ReportEvent("two", {});
  EXPECT_FALSE(EventReportBackend::SendBufferedEvents());
  EXPECT_EQ(EventReportBackend::BufferedCount(), 2u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "cannot be written"), 1); // once, not per event
  eng::DataFolder::Set(good);
  EXPECT_TRUE(EventReportBackend::SendBufferedEvents());
  const auto lines = ReadLines(EventReportBackend::File());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "one");
  EXPECT_EQ(lines[1]["event"], "two");
}

TEST_F(AnalyticsBackendsTest, BufferDropsTheOldestBeyondItsLimit) {
  // Five more than fit: event0 to event4 are pushed out one by one, which leaves event5 at the
  // front.
  for (size_t i = 0; i < EventReportBackend::MaxBuffered + 5; ++i)
    EventReportBackend::ReportEvent("event" + std::to_string(i), {});
  EXPECT_EQ(EventReportBackend::BufferedCount(), EventReportBackend::MaxBuffered);
  ASSERT_TRUE(EventReportBackend::SendBufferedEvents());
  const auto lines = ReadLines(EventReportBackend::File());
  ASSERT_EQ(lines.size(), EventReportBackend::MaxBuffered);
  EXPECT_EQ(lines.front()["event"], "event5");
}

TEST_F(AnalyticsBackendsTest, ABrokenLastLineLeftByACrashIsCutBeforeTheNextEvent) {
  ASSERT_EQ(AwaitCheck(), DependencyStatus::Available);
  const std::string whole = R"({"time":"t","event":"before","parameters":{}})"
                            "\n";
  // Written after the check has answered, so the broken tail has to be noticed when the next event
  // is written, not at start-up.
  for (const char* name : {EventLogBackend::FileName, EventReportBackend::FileName})
    folder.Write(std::string("data/") + name, whole + R"({"time":"t","event":"cut sh)");
  EXPECT_TRUE(EventLogBackend::LogEvent("after", {}));
  EventReportBackend::ReportEvent("after", {});
  EXPECT_TRUE(EventReportBackend::SendBufferedEvents());
  for (const auto& file : {EventLogBackend::File(), EventReportBackend::File()}) {
    const auto lines = ReadLines(file);
    // Had the tail stayed, "after" would be glued onto it and ReadLines would throw.
    ASSERT_EQ(lines.size(), 2u) << file;
    EXPECT_EQ(lines[0]["event"], "before");
    EXPECT_EQ(lines[1]["event"], "after");
  }
}

// The bytes of a file, and whether each of its lines is a whole event.
std::string WholeLinesProblem(const std::filesystem::path& file, std::vector<std::string>& events) {
  // Problems come back as words because this runs in a child process that reports through a
  // string. A file that cannot be opened reads as empty and gives no problem, so callers compare
  // the events too.
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Tested on the raw text, since getline accepts a last line without its newline.
  if (!text.empty() && text.back() != '\n')
    return file.filename().string() + " ends inside a line; ";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // With false as the last argument a bad line gives a discarded value instead of an exception,
    // and that is not an object either.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object())
      return file.filename().string() + " holds a broken line; ";
    events.push_back(event.value("event", ""));
  }
  return {};
}

TEST_F(AnalyticsBackendsTest, AWriteCutShortByAFullDiskLeavesWholeLinesAndARetryWritesNoEventTwice) {
  ASSERT_EQ(AwaitCheck(), DependencyStatus::Available);
  // A file size limit holds for a whole process, so it is set in a child. The readiness check was
  // answered before, and the child logs without asking again.
  const std::string failures = childprocess::InChild([] {
    childprocess::Checks check;
    eng::LogCapture log;
    // Room for a little more than two of the report lines (each about 65 bytes), then a full disk.
    childprocess::LimitFileSize(150);
    for (int i = 0; i < 5; ++i)
      EventReportBackend::ReportEvent("event" + std::to_string(i), {});
    check.That(!EventReportBackend::SendBufferedEvents(), "a cut write reported as sent");
    // Two of five lines fit and the third is cut partway, so 5 - 2 = 3 events must still be
    // waiting.
    check.That(EventReportBackend::BufferedCount() == 3, "the written lines are still buffered");
    std::vector<std::string> events;
    check.That(WholeLinesProblem(EventReportBackend::File(), events).empty(), "a broken report line");
    check.That(events == std::vector<std::string>{"event0", "event1"}, "not the two lines that fit");

    // The limit counts for each file separately, so the event log still has its own 150 bytes; the
    // 200 letters of the next event exceed them alone.
    check.That(EventLogBackend::LogEvent("fits", {}), "a line that fits was refused");
    check.That(!EventLogBackend::LogEvent("long", {{"text", std::string(200, 'x')}}), "a cut line reported");
    std::vector<std::string> logged;
    check.That(WholeLinesProblem(EventLogBackend::File(), logged).empty(), "a broken log line");
    check.That(logged == std::vector<std::string>{"fits"}, "the cut line stayed");
    check.That(!EventReportBackend::SendBufferedEvents(), "sent on a full disk");
    check.That(log.Count(eng::LogLevel::Error, EventReportBackend::FileName) == 1, "not one line per streak");

    childprocess::LiftFileSizeLimit();
    check.That(EventReportBackend::SendBufferedEvents(), "not sent once there was room");
    // WholeLinesProblem appends, so the two events of the first reading have to go first.
    events.clear();
    check.That(WholeLinesProblem(EventReportBackend::File(), events).empty(),
               "a broken line after the retry");
    check.That(events == std::vector<std::string>{"event0", "event1", "event2", "event3", "event4"},
               "an event lost or written twice");
    return check.failures;
  });
  EXPECT_EQ(failures, "");
}

} // namespace
