// Routines: each kind of wait, routines awaiting routines, and every way a routine is stopped,
// including by itself and by the death of the object it runs on.

#include "EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <deque>
#include <stdexcept>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Something to run routines on.
class Runner : public Component {
  ENG_TYPE(Runner)
};

// Counts how many routine frames were freed: a local of this type dies with its frame.
struct FrameGuard {
  // A reference, because the count is read after the frame that held the guard is gone. The
  // counter must outlive the routine.
  int& freed;
  ~FrameGuard() { ++freed; }
};

// The guard is made before the first wait and the loop has no end, so the count rises only when
// the routine is stopped from outside or freed at a reset. The two counters are held by reference
// across waits.
Routine CountFrames(int& ticks, int& freed) {
  FrameGuard guard{freed};
  for (;;) {
    co_await Wait::Frame();
    ++ticks;
  }
}

// Waits once and notes the frame it woke in.
Routine WakeAfter(Wait::Awaiter wait, std::vector<uint64_t>& woke) {
  co_await wait;
  woke.push_back(Time::FrameCount());
}

class RoutineTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Made anew after the engine's own setup, so each test starts with one active host and no
    // routines.
    object = Engine::CreateObject("Host");
    runner = object->AddComponent<Runner>();
  }
  // A counter that outlives the test body: routines still running at the end are freed in
  // TearDown, and their guards count into it then.
  int& Counter() { return counters.emplace_back(0); }

  GameObject* object = nullptr;
  Runner* runner = nullptr;
  // A deque keeps references to its elements valid as more are added at the end; a vector would
  // move them while routines still point at them.
  std::deque<int> counters;
  // Lists that routines may write to after the test body has ended, kept in a deque for the same
  // reason.
  std::deque<std::vector<uint64_t>> wokeLists;
};

TEST_F(RoutineTest, AFrameWaitResumesOncePerFrameAfterUpdate) {
  int& ticks = Counter();
  int& freed = Counter();
  // The returned id converts to true when the routine was accepted.
  EXPECT_TRUE(runner->StartRoutine(CountFrames(ticks, freed)));
  EXPECT_EQ(ticks, 0) << "a routine runs at once only up to its first wait";
  StepFrames(3, 0.02);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(Engine::Routines().RunningCount(), 1u);
}

// Starts a routine from its first Update.
class StartsInUpdate : public Component {
  ENG_TYPE(StartsInUpdate)
public:
  void Update() override {
    // The exchange sets the flag and returns its former value, so later updates leave here and one
    // routine is started in total.
    if (std::exchange(started, true))
      return;
    StartRoutine(WakeAfter(wait, woke));
  }
  Wait::Awaiter wait = Wait::Frame();
  std::vector<uint64_t> woke;
  bool started = false;
};

// The start happens in the Update of frame 1. The end of that frame is still ahead, so EndOfFrame
// wakes in frame 1. A frame wait, a physics step and a condition that already holds are expected
// in frame 2.
TEST_F(RoutineTest, ARoutineStartedInUpdateWaitsForItsWakeUpPoint) {
  struct Case {
    Wait::Awaiter wait;
    std::vector<uint64_t> woke; // by the end of frame 2
  };
  for (const Case& c : {Case{Wait::Frame(), {2}}, Case{Wait::EndOfFrame(), {1}}, Case{Wait::FixedStep(), {2}},
                        Case{Wait::Until([] { return true; }), {2}}}) {
    SCOPED_TRACE(static_cast<int>(c.wait.kind));
    // Restarts the frame count for each case. The fixture's own object and runner are not used
    // after this.
    Engine::Reset();
    StartsInUpdate* starter = Engine::CreateObject()->AddComponent<StartsInUpdate>();
    starter->wait = c.wait;
    StepFrames(2, 0.02);
    EXPECT_EQ(starter->woke, c.woke);
  }
}

struct TimedCase {
  bool real; // real seconds, else game seconds
  float scale;
  double frame;   // real seconds per frame
  double seconds; // the wait
  // The first frame at which the elapsed time reaches the wait. At scale 2, frames of 0.02 s give
  // 0.04 game seconds each: 0.08 after two, 0.12 after three, so a wait of 0.1 ends in frame 3.
  uint64_t wakeFrame;
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaitTest, ResumesInTheFirstFrameTheClockReachesTheWait) {
  const TimedCase& c = GetParam();
  Time::SetScale(c.scale);
  std::vector<uint64_t> woke;
  runner->StartRoutine(WakeAfter(c.real ? Wait::RealSeconds(c.seconds) : Wait::Seconds(c.seconds), woke));
  // Goes five frames past the expected one, so a wake that comes late or twice would show in the
  // list.
  StepFrames(static_cast<int>(c.wakeFrame) + 5, c.frame);
  EXPECT_THAT(woke, ElementsAre(c.wakeFrame));
}

// Ten steps of 0.1 added up as doubles come out just under 1.0, so a plain comparison with a
// running sum would wake one frame late; the cases with many frames guard against that. The wait
// of 2.5 s with frames of 1 s ends in frame 3.
INSTANTIATE_TEST_SUITE_P(Cases, TimedWaitTest,
                         ::testing::Values(TimedCase{false, 1, 0.02, 0.1, 5},      // 50 fps
                                           TimedCase{false, 1, 0.1, 1.0, 10},      // 10 fps
                                           TimedCase{false, 1, 1.0 / 60, 1.0, 60}, // 60 fps
                                           TimedCase{false, 1, 0.02, 2.0, 100},    //
                                           TimedCase{false, 2, 0.02, 0.1, 3},      // game time runs fast
                                           TimedCase{false, 0.5f, 0.02, 0.1, 10},  // ... or slow
                                           TimedCase{false, 1, 0.02, 0.0, 1},      // no wait: next frame
                                           TimedCase{true, 0, 0.02, 0.1, 5}, // real time ignores a pause
                                           TimedCase{true, 2, 0.02, 0.1, 5}, // ... and the scale
                                           TimedCase{true, 1, 0.1, 1.0, 10}, //
                                           TimedCase{true, 1, 1.0, 2.5, 3}),
                         [](const ::testing::TestParamInfo<TimedCase>& info) {
                           const TimedCase& c = info.param;
                           // Times are rounded to whole milliseconds and scales to percent,
                           // because test names cannot hold a decimal point: a frame of 1/60 s is
                           // written as 17.
                           auto ms = [](double s) { return std::to_string(std::lround(s * 1000)); };
                           auto pct = [](double v) { return std::to_string(std::lround(v * 100)); };
                           return (c.real ? "Real" : "Game") + ms(c.seconds) + "msAt" + ms(c.frame) +
                                  "msFramesScale" + pct(c.scale);
                         }); // and is never capped

TEST_F(RoutineTest, GameSecondsNeverPassWhileTheClockIsPaused) {
  Time::SetScale(0);
  std::vector<uint64_t> woke;
  runner->StartRoutine(WakeAfter(Wait::Seconds(0.01), woke));
  // Two real seconds go by, far more than the wait, but no game time does.
  StepFrames(100, 0.02);
  EXPECT_THAT(woke, IsEmpty());
  Time::SetScale(1);
  // This is frame 101, and its 0.02 s of game time already covers the wait of 0.01.
  Engine::Step(0.02);
  EXPECT_THAT(woke, ElementsAre(101u));
}

Routine CountFixedSteps(int& steps) {
  for (;;) {
    co_await Wait::FixedStep();
    ++steps;
  }
}

// The counts follow from a physics step of 0.02 s: 0.04 holds two, a first 0.01 holds none, and
// the second 0.01 completes the third. At scale 0 no step runs, so the routine does not wake.
TEST_F(RoutineTest, AFixedStepWaitResumesAfterEveryPhysicsStep) {
  int& steps = Counter();
  runner->StartRoutine(CountFixedSteps(steps));
  Engine::Step(0.04);
  EXPECT_EQ(steps, 2);
  Engine::Step(0.01);
  EXPECT_EQ(steps, 2);
  Engine::Step(0.01);
  EXPECT_EQ(steps, 3);
  Time::SetScale(0);
  StepFrames(3, 0.02);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, AnUntilWaitChecksOncePerFrameAndResumesWhenItHolds) {
  bool ready = false;
  int& checks = Counter();
  std::vector<uint64_t> woke;
  runner->StartRoutine(WakeAfter(Wait::Until([&] {
                                   ++checks;
                                   return ready;
                                 }),
                                 woke));
  StepFrames(3, 0.02);
  // Three frames and three checks: the condition is not tried at the start, only once in each
  // frame.
  EXPECT_EQ(checks, 3);
  EXPECT_THAT(woke, IsEmpty());
  ready = true;
  StepFrames(2, 0.02);
  // The fourth check succeeds and ends the routine, so the fifth frame does not call the condition
  // again.
  EXPECT_EQ(checks, 4);
  EXPECT_THAT(woke, ElementsAre(4u));
}

// Never waits. The co_return is what makes it a coroutine, so that it can be awaited like the
// others.
Routine Instant(std::vector<std::string>& log) {
  log.push_back("instant");
  co_return;
}

Routine Innermost(std::vector<std::string>& log) {
  co_await Wait::Seconds(0.05);
  log.push_back("innermost " + std::to_string(Time::FrameCount()));
}

// Awaits one routine that waits and one that does not, so both ways of coming back to the awaiting
// routine are covered.
Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await Wait::Frame();
  co_await Innermost(log);
  co_await Instant(log);
  log.push_back("inner end " + std::to_string(Time::FrameCount()));
}

Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer start");
  co_await Inner(log);
  log.push_back("outer after " + std::to_string(Time::FrameCount()));
  co_await Wait::Frame();
  log.push_back("outer end " + std::to_string(Time::FrameCount()));
}

// With frames of 0.02 s the 0.05 s wait takes three frames, from frame 1 to frame 4. The returns
// through Instant, Inner and Outer cost no frame, so they are logged in frame 4 as well, and the
// next frame wait ends in 5.
TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  std::vector<std::string> log;
  runner->StartRoutine(Outer(log));
  // Starting runs through the nested call too, down to the first real wait inside it.
  EXPECT_THAT(log, ElementsAre("outer start", "inner start"));
  StepFrames(10, 0.02);
  // Frame 1 ends the inner frame wait; 0.05 s from then is frame 4.
  EXPECT_THAT(log, ElementsAre("outer start", "inner start", "innermost 4", "instant", "inner end 4",
                               "outer after 4", "outer end 5"));
  EXPECT_EQ(Engine::Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingByIdEndsTheRoutineAndFreesItsFrame) {
  int& ticks = Counter();
  int& freed = Counter();
  const RoutineId id = runner->StartRoutine(CountFrames(ticks, freed));
  int& otherTicks = Counter();
  int& otherFreed = Counter();
  runner->StartRoutine(CountFrames(otherTicks, otherFreed));
  Engine::Step(0.02);

  runner->StopRoutine(id);
  // The frame is freed inside StopRoutine, before another engine step.
  EXPECT_EQ(freed, 1);
  runner->StopRoutine(id); // twice is harmless
  // An empty id names no routine and must not stop the one still running.
  runner->StopRoutine(RoutineId{});
  StepFrames(3, 0.02);
  EXPECT_EQ(ticks, 1);
  // One tick before the stop and three after it.
  EXPECT_EQ(otherTicks, 4) << "only the one routine stops";
  EXPECT_EQ(Engine::Routines().RunningCount(), 1u);
}

// Waits far longer than the tests run, so the guard can only be counted when the routine is
// stopped or freed.
Routine HoldsAGuard(int& freed) {
  FrameGuard guard{freed};
  co_await Wait::Seconds(100);
}

Routine AwaitsAGuardedChild(int& freed, int& resumed) {
  FrameGuard guard{freed};
  co_await HoldsAGuard(freed);
  ++resumed;
}

TEST_F(RoutineTest, StoppingAnAwaitingRoutineFreesTheRoutineItAwaits) {
  int& freed = Counter();
  int& resumed = Counter();
  const RoutineId id = runner->StartRoutine(AwaitsAGuardedChild(freed, resumed));
  Engine::Step(0.02);
  runner->StopRoutine(id);
  // One guard lives in the awaiting routine and one in the routine it awaits; stopping the outer
  // one has to free both frames.
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(resumed, 0);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatComponentsRoutines) {
  Runner* other = object->AddComponent<Runner>();
  int& ticks = Counter();
  int& freed = Counter();
  int& otherTicks = Counter();
  int& otherFreed = Counter();
  runner->StartRoutine(CountFrames(ticks, freed));
  runner->StartRoutine(CountFrames(ticks, freed));
  other->StartRoutine(CountFrames(otherTicks, otherFreed));
  runner->StopAllRoutines();
  // No frame has been stepped yet, but both bodies ran to their first wait at the start, so their
  // guards exist and are counted.
  EXPECT_EQ(freed, 2);
  StepFrames(2, 0.02);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(otherTicks, 2);
}

TEST_F(RoutineTest, DestroyingTheComponentStopsItsRoutinesAtTheEndOfTheFrame) {
  int& ticks = Counter();
  int& freed = Counter();
  runner->StartRoutine(CountFrames(ticks, freed));
  Engine::Destroy(runner);
  Engine::Step(0.02);
  EXPECT_EQ(freed, 1);
  // Destroy takes effect at the end of the frame, and this test leaves open whether the routine
  // wakes once more before that. It only asks that the count stays put from here on.
  const int atDestroy = ticks;
  StepFrames(3, 0.02);
  EXPECT_EQ(ticks, atDestroy);
  EXPECT_EQ(Engine::Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutinesAtOnce) {
  GameObject* child = Engine::CreateObject("Child");
  child->GetTransform().SetParent(&object->GetTransform());
  Runner* childRunner = child->AddComponent<Runner>();
  int& ticks = Counter();
  int& freed = Counter();
  runner->StartRoutine(CountFrames(ticks, freed));
  childRunner->StartRoutine(CountFrames(ticks, freed));
  Engine::Step(0.02);

  // Takes the child along, so the routines of both components must be freed before the call
  // returns.
  Engine::DestroyImmediate(object);
  EXPECT_EQ(freed, 2);
  StepFrames(3, 0.02);
  // Both routines share the counter and each ticked once in the single frame before the end.
  EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
  GameObject* child = Engine::CreateObject("Child");
  child->GetTransform().SetParent(&object->GetTransform());
  Runner* childRunner = child->AddComponent<Runner>();
  int& ticks = Counter();
  int& freed = Counter();
  int& childTicks = Counter();
  int& childFreed = Counter();
  runner->StartRoutine(CountFrames(ticks, freed));
  childRunner->StartRoutine(CountFrames(childTicks, childFreed));
  Engine::Step(0.02);

  object->SetActive(false);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(childFreed, 1) << "a child's routines stop when its parent sleeps";
  // Waking the object does not bring back what was stopped, so the tick counts below stay at 1.
  object->SetActive(true);
  StepFrames(3, 0.02);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(childTicks, 1);
}

TEST_F(RoutineTest, DisablingTheComponentLeavesItsRoutinesRunning) {
  int& ticks = Counter();
  int& freed = Counter();
  runner->StartRoutine(CountFrames(ticks, freed));
  // Only the object's active state ties into its routines; turning off the component leaves them
  // waking each frame.
  runner->SetEnabled(false);
  StepFrames(2, 0.02);
  EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, ARoutineCannotStartOnASleepingObject) {
  object->SetActive(false);
  LogCapture log;
  int& ticks = Counter();
  int& freed = Counter();
  EXPECT_FALSE(runner->StartRoutine(CountFrames(ticks, freed)));
  // The routine object is created by the call, but its body starts only once it is accepted. The
  // guard was never made, so discarding the routine counts nothing.
  EXPECT_EQ(freed, 0) << "the body never ran";
  EXPECT_TRUE(log.Contains("inactive"));
  // Shows that the refused routine was not put aside to start later.
  object->SetActive(true);
  StepFrames(2, 0.02);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(Engine::Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCannotStartOnAComponentOutsideAnyObject) {
  // Built directly instead of through AddComponent, so it has no object to run routines on.
  Runner loose;
  LogCapture log;
  int& ticks = Counter();
  int& freed = Counter();
  EXPECT_FALSE(loose.StartRoutine(CountFrames(ticks, freed)));
  EXPECT_TRUE(log.Contains("on no object"));
  EXPECT_EQ(Engine::Routines().RunningCount(), 0u);
}

Routine DestroysItsObject(Component& self, bool immediately, int& progress, int& freed) {
  FrameGuard guard{freed};
  co_await Wait::Frame();
  // After the immediate call the component behind self is gone, so the lines below touch only the
  // two counters, which belong to the test fixture.
  if (immediately)
    Engine::DestroyImmediate(&self.Owner());
  else
    Engine::Destroy(&self.Owner());
  ++progress; // runs on to its next wait
  co_await Wait::Frame();
  ++progress;
  co_await Wait::EndOfFrame();
  ++progress;
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectEndsCleanly) {
  for (bool immediately : {true, false}) {
    SCOPED_TRACE(immediately ? "immediately" : "at the end of the frame");
    Engine::Reset();
    Runner* host = Engine::CreateObject()->AddComponent<Runner>();
    // The raw pointer dangles once the object dies; this handle turns false instead and can still
    // be tested.
    Ref<Runner> handle(host);
    int& progress = Counter();
    int& freed = Counter();
    host->StartRoutine(DestroysItsObject(*host, immediately, progress, freed));
    StepFrames(3, 0.02);
    // Just the code between the destroying call and the next wait runs, with both ways of
    // destroying. The later waits never end.
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Engine::Routines().RunningCount(), 0u);
  }
}

Routine DeactivatesItsObject(Component& self, int& progress) {
  co_await Wait::Frame();
  self.Owner().SetActive(false);
  ++progress;
  co_await Wait::Frame();
  ++progress;
}

TEST_F(RoutineTest, ARoutineThatPutsItsObjectToSleepEnds) {
  int& progress = Counter();
  runner->StartRoutine(DeactivatesItsObject(*runner, progress));
  StepFrames(2, 0.02);
  // The object is awake again for the last two frames, so a routine that had merely been paused
  // would raise the count to 2.
  object->SetActive(true);
  StepFrames(2, 0.02);
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(Engine::Routines().RunningCount(), 0u);
}

// Takes the id by reference because the routine is created before its id is known. The caller
// fills it in when StartRoutine returns, ahead of the first wake.
Routine StopsItself(Component& self, const RoutineId& id, bool all, int& progress, int& freed) {
  FrameGuard guard{freed};
  co_await Wait::Frame();
  if (all)
    self.StopAllRoutines();
  else
    self.StopRoutine(id);
  ++progress;
  co_await Wait::Frame();
  ++progress;
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "StopAllRoutines" : "StopRoutine");
    int& progress = Counter();
    int& freed = Counter();
    // Declared on its own so that the routine can refer to it before the start gives it a value.
    RoutineId id;
    id = runner->StartRoutine(StopsItself(*runner, id, all, progress, freed));
    StepFrames(3, 0.02);
    EXPECT_EQ(progress, 1);
    // A running frame cannot be freed under its own feet; it is counted once the routine has
    // reached its next wait.
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(Engine::Routines().RunningCount(), 0u);
  }
}

Routine DestroysObjectOnFrame(GameObject* victim) {
  co_await Wait::Frame();
  Engine::DestroyImmediate(victim);
}

// Both routines wait for the same point, and the first to be started runs first. It destroys the
// second one's object, so the second must be skipped although it was due in that very pass.
TEST_F(RoutineTest, ARoutineWhoseObjectDiesEarlierInTheSamePassNeverResumes) {
  GameObject* victim = Engine::CreateObject("Victim");
  Runner* victimRunner = victim->AddComponent<Runner>();
  runner->StartRoutine(DestroysObjectOnFrame(victim)); // earlier in the pass
  int& ticks = Counter();
  int& freed = Counter();
  victimRunner->StartRoutine(CountFrames(ticks, freed));
  StepFrames(3, 0.02);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(freed, 1);
}

// The condition answers true, but the object is gone by then. The scheduler has to check that the
// routine still stands after the call, not only before it.
TEST_F(RoutineTest, AConditionThatDestroysTheObjectDoesNotResumeTheRoutine) {
  std::vector<uint64_t> woke;
  runner->StartRoutine(WakeAfter(Wait::Until([this] {
                                   Engine::DestroyImmediate(object);
                                   return true;
                                 }),
                                 woke));
  StepFrames(3, 0.02);
  EXPECT_THAT(woke, IsEmpty());
  EXPECT_EQ(Engine::Routines().RunningCount(), 0u);
}

Routine StartsAnother(Component& other, std::vector<uint64_t>& woke) {
  co_await Wait::EndOfFrame();
  other.StartRoutine(WakeAfter(Wait::EndOfFrame(), woke));
}

// The first routine wakes at the end of frame 1 and starts another that waits for the same point.
// If the running pass picked it up, it would wake in frame 1; frame 2 is expected.
TEST_F(RoutineTest, ARoutineStartedDuringAPassWaitsForTheNextOne) {
  Runner* other = Engine::CreateObject()->AddComponent<Runner>();
  std::vector<uint64_t> woke;
  runner->StartRoutine(StartsAnother(*other, woke));
  StepFrames(3, 0.02);
  EXPECT_THAT(woke, ElementsAre(2u));
}

// A routine's locals are destroyed when it is stopped, and their destructors may start or stop
// other routines while the scheduler is in the middle of stopping this one.
struct CleanupThatStarts {
  Component& other;
  std::vector<uint64_t>& woke;
  // Runs while its routine's frame is being freed, so this start reaches the scheduler in the
  // middle of a stop.
  ~CleanupThatStarts() { other.StartRoutine(WakeAfter(Wait::Frame(), woke)); }
};
struct CleanupThatStops {
  Component& other;
  // The counterpart: stops another component's routines from within a stop already under way.
  ~CleanupThatStops() { other.StopAllRoutines(); }
};

// The long wait keeps the local alive, so its destructor runs because of a stop and not a normal
// end.
Routine StartsOnCleanup(Component& other, std::vector<uint64_t>& woke) {
  CleanupThatStarts cleanup{other, woke};
  co_await Wait::Seconds(100);
}

Routine StopsOnCleanup(Component& other) {
  CleanupThatStops cleanup{other};
  co_await Wait::Seconds(100);
}

TEST_F(RoutineTest, CleanupCodeInAStoppedRoutineMayStartAndStopRoutines) {
  enum class Ending { StopById, StopAll, DestroyObject, DeactivateObject };
  for (Ending ending : {Ending::StopById, Ending::StopAll, Ending::DestroyObject, Ending::DeactivateObject}) {
    SCOPED_TRACE(static_cast<int>(ending));
    Engine::Reset();
    GameObject* host = Engine::CreateObject("Host");
    Runner* first = host->AddComponent<Runner>();
    Runner* other = Engine::CreateObject("Other")->AddComponent<Runner>();
    // Kept by the fixture, since the routine that fills it is started by a destructor and could
    // outlast this round.
    std::vector<uint64_t>& woke = wokeLists.emplace_back();
    int& ticks = Counter();
    int& freed = Counter();
    other->StartRoutine(CountFrames(ticks, freed));
    first->StartRoutine(StopsOnCleanup(*other)); // stopped first, so it cannot stop what the next starts
    // The id is needed by the StopById case, which must hit this routine and leave the one before
    // it waiting.
    const RoutineId starter = first->StartRoutine(StartsOnCleanup(*other, woke));
    Engine::Step(0.02);

    switch (ending) {
    case Ending::StopById:
      first->StopRoutine(starter);
      break;
    case Ending::StopAll:
      first->StopAllRoutines();
      break;
    case Ending::DestroyObject:
      Engine::DestroyImmediate(host);
      break;
    case Ending::DeactivateObject:
      host->SetActive(false);
      break;
    }
    StepFrames(2, 0.02);
    // The stop happens after frame 1, so a frame wait begun by the cleanup ends in frame 2.
    EXPECT_THAT(woke, ElementsAre(2u)) << "the routine started by the cleanup runs";
    // Stopping by id leaves the other waiting routine in place, so its cleanup has not run and the
    // counting routine goes on.
    if (ending != Ending::StopById) {
      EXPECT_EQ(freed, 1) << "the other component's routines were stopped by the second cleanup";
    }
  }
}

Routine Throws(int& freed) {
  FrameGuard guard{freed};
  co_await Wait::Frame();
  throw std::runtime_error("boom in a routine");
}

// The co_return is never reached, but it makes this a coroutine. Without it the exception would
// leave the plain call before StartRoutine received anything.
Routine ThrowsAtOnce() {
  throw std::runtime_error("boom at start");
  co_return;
}

Routine AwaitsAThrower(int& freed, int& after) {
  co_await Throws(freed);
  ++after;
}

TEST_F(RoutineTest, AnExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  LogCapture log;
  int& ticks = Counter();
  int& tickFreed = Counter();
  int& freed = Counter();
  int& after = Counter();
  runner->StartRoutine(CountFrames(ticks, tickFreed));
  runner->StartRoutine(Throws(freed));
  runner->StartRoutine(ThrowsAtOnce());
  runner->StartRoutine(AwaitsAThrower(freed, after));
  StepFrames(3, 0.02);

  // Thrown once in a routine started directly and once in an awaited one; each is logged a single
  // time.
  EXPECT_EQ(log.Count(LogLevel::Error, "boom in a routine"), 2);
  EXPECT_EQ(log.Count(LogLevel::Error, "boom at start"), 1);
  // The guards of both throwing frames are released, so an exception does not leak a frame.
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(after, 1) << "the awaiting routine goes on as after a normal end";
  EXPECT_EQ(ticks, 3) << "the other routines and the engine keep running";
  // Only the endless counting routine is left.
  EXPECT_EQ(Engine::Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, ResetFreesEveryRoutine) {
  int& ticks = Counter();
  int& freed = Counter();
  runner->StartRoutine(CountFrames(ticks, freed));
  runner->StartRoutine(HoldsAGuard(freed));
  Engine::Reset();
  // Covers a frame wait and a timed wait: both frames are freed within Reset, without another
  // step.
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(Engine::Routines().RunningCount(), 0u);
}

} // namespace
