// One frame's stages in order, the physics steps the clock owes, and the clocks themselves, all on
// the virtual clock tests step by hand.

#include "EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"

#include <gmock/gmock.h>

#include <cmath>
#include <utility>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The inherited set-up resets the engine, so each test begins with the default clocks and no hooks
// left from another test.
class FrameTest : public EngineTest {};

// Counts the physics steps it gets and remembers the clocks it saw in each.
class StepCounter : public Component {
  ENG_TYPE(StepCounter)
public:
  void FixedUpdate() override {
    ++fixedSteps;
    fixedDeltas.push_back(Time::Delta());
    fixedNows.push_back(Time::Now());
    // Once false it stays false, so a single step that ran outside the physics stage is enough to
    // fail the test. With no steps at all it keeps its starting true.
    inFixedStep = inFixedStep && Time::InFixedStep();
  }
  void Update() override {
    updateDelta = Time::Delta();
    updateNow = Time::Now();
    inFixedStepDuringUpdate = Time::InFixedStep();
  }
  int fixedSteps = 0;
  std::vector<float> fixedDeltas;
  std::vector<double> fixedNows;
  bool inFixedStep = true;
  // The values from here down start out as ones no correct update would leave, so a test that
  // reads them fails if Update never ran.
  float updateDelta = -1;
  double updateNow = -1;
  bool inFixedStepDuringUpdate = true;
};

// Notes each stage it reaches; on its first update it asks for a destroy and a scene load.
class StageProbe : public Recorder {
  ENG_TYPE(StageProbe)
public:
  void Update() override {
    // The override replaces the recorder's own Update, so it is called here to keep the "Update"
    // line in the journal.
    Recorder::Update();
    // Only the first update may do this: the doomed object is gone by the end of that frame, and a
    // later update would pass on a dangling pointer.
    if (std::exchange(first, false)) {
      Engine::Destroy(doomed);
      Engine::LoadScene("Next");
    }
  }
  GameObject* doomed = nullptr;
  bool first = true;
};

// Notes only its own end.
class NotesDestroy : public Component {
  ENG_TYPE(NotesDestroy)
public:
  void OnDestroy() override { Note(Owner().Name() + ".OnDestroy"); }
};

// Waits before each note, so nothing is written when the routine starts. The line is taken by
// value because the routine keeps using it after the caller's string is gone.
Routine NoteEach(Wait::Awaiter (*wait)(), std::string line) {
  for (;;) {
    co_await wait();
    Note(line);
  }
}

TEST_F(FrameTest, AFrameRunsItsStagesInOrder) {
  TempFolder folder;
  folder.Write("Scenes/Next.json",
               R"({"objects": [{"name": "Fresh", "components": [{"type": "Recorder"}]}]})");
  // The scene asked for during the update is looked up under this root. The fixture's tear-down
  // points it back at the real assets.
  Resources::SetRoot(folder.Path());
  // Without this the render stage would be skipped and "hook 4" would be absent.
  Engine::SetHeadless(false);

  GameObject* object = Engine::CreateObject("P");
  // Keeps P through the scene load, so its own disable and destroy lines do not join the list.
  Engine::KeepAlive(object);
  StageProbe* probe = object->AddComponent<StageProbe>();
  probe->doomed = Engine::CreateObject("Doomed");
  probe->doomed->AddComponent<NotesDestroy>();
  // Each hook notes its stage as a number, from 0 for input to 5 for the end of the frame.
  for (FrameStage stage : {FrameStage::Input, FrameStage::Physics, FrameStage::Contacts, FrameStage::Tweens,
                           FrameStage::Render, FrameStage::FrameEnd})
    Engine::AddHook(stage, [stage] { Note("hook " + std::to_string(static_cast<int>(stage))); });
  probe->StartRoutine(NoteEach(&Wait::FixedStep, "routine fixed"));
  probe->StartRoutine(NoteEach(&Wait::Frame, "routine frame"));
  probe->StartRoutine(NoteEach(&Wait::EndOfFrame, "routine end"));
  // Drops whatever was noted during set-up, so the expected list begins with the frame itself.
  Journal().clear();

  // At the default step of 0.02 this frame owes 0.04 / 0.02 = 2 steps. Start comes once, before
  // the first of them. The destroy and the scene load requested in Update take effect only after
  // the last hook, the destroy first.
  Engine::Step(0.04); // two physics steps
  EXPECT_THAT(Journal(),
              ElementsAre("hook 0",                                                        // input
                          "P.Start", "P.FixedUpdate", "routine fixed", "hook 1", "hook 2", // step 1
                          "P.FixedUpdate", "routine fixed", "hook 1", "hook 2",            // step 2
                          "P.Update", "routine frame", "hook 3", "P.LateUpdate", "hook 4", "routine end",
                          "hook 5", "Doomed.OnDestroy", "Fresh.Awake", "Fresh.OnEnable"));
  EXPECT_EQ(Engine::ActiveSceneName(), "Next");
}

TEST_F(FrameTest, HeadlessSkipsOnlyRendering) {
  ASSERT_TRUE(Engine::Headless()) << "headless is the default";
  int renders = 0;
  int tweens = 0;
  Engine::AddHook(FrameStage::Render, [&] { ++renders; });
  Engine::AddHook(FrameStage::Tweens, [&] { ++tweens; });
  // Three headless frames run the tween hook three times and the render hook not once; the single
  // frame after the switch renders once.
  StepFrames(3, 0.02);
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(tweens, 3);
  Engine::SetHeadless(false);
  Engine::Step(0.02);
  EXPECT_EQ(renders, 1);
}

struct FixedCase {
  double frame;    // real seconds per frame
  float scale;     // time scale
  float fixedStep; // game seconds per physics step
  int frames;
  int steps; // physics steps owed by the end
};

// FrameTest is already a test class, so only the parameter interface is added to it.
class FixedStepTest : public FrameTest, public ::testing::WithParamInterface<FixedCase> {};

// The steps owed are the whole fixed steps that fit into frames * frame * scale. Three frames of
// 1/60 s make 0.05 s, which holds two steps of 0.02 and leaves 0.01 for later frames.
TEST_P(FixedStepTest, RunsAsManyPhysicsStepsAsTheScaledClockOwes) {
  const FixedCase& c = GetParam();
  Time::SetScale(c.scale);
  Time::SetFixedStep(c.fixedStep);
  StepCounter* counter = Engine::CreateObject()->AddComponent<StepCounter>();
  StepFrames(c.frames, c.frame);
  EXPECT_EQ(counter->fixedSteps, c.steps);
  for (float delta : counter->fixedDeltas)
    EXPECT_EQ(delta, c.fixedStep) << "Delta inside a physics step is the fixed step";
  EXPECT_TRUE(counter->inFixedStep);
  EXPECT_FALSE(counter->inFixedStepDuringUpdate);
}

// Some rows land right on a step boundary. As a float, 1 / 60 is rounded up, so three such steps
// come to slightly more than 0.05, yet the row expects 3: the count has to tolerate that rounding.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(FixedCase{0.02, 1, 0.02f, 1, 1},       // the default step
                                           FixedCase{0.04, 1, 0.02f, 1, 2},       // a long frame owes two
                                           FixedCase{0.01, 1, 0.02f, 1, 0},       // a short one owes none yet
                                           FixedCase{0.01, 1, 0.02f, 2, 1},       // ... until they add up
                                           FixedCase{1.0 / 60, 1, 0.02f, 3, 2},   // 60 fps against 50 Hz
                                           FixedCase{1.0 / 60, 1, 0.02f, 60, 50}, // one second of it
                                           FixedCase{0.02, 0, 0.02f, 10, 0},      // a paused clock owes none
                                           FixedCase{0.02, 2, 0.02f, 1, 2},       // double speed, twice
                                           FixedCase{0.02, 2, 0.02f, 10, 20},     //
                                           FixedCase{0.02, 0.5f, 0.02f, 4, 2},    // half speed, half
                                           FixedCase{0.05, 1, 1.f / 60, 1, 3},    // 20 fps against 60 Hz
                                           FixedCase{0.1, 1, 1.f / 30, 1, 3},     // 10 fps against 30 Hz
                                           FixedCase{0.1, 1, 1.f / 30, 10, 30},   //
                                           FixedCase{0.1, 1, 1.f / 60, 1, 6},     //
                                           FixedCase{1.0 / 30, 1, 1.f / 60, 30, 60}),
                         [](const ::testing::TestParamInfo<FixedCase>& info) {
                           const FixedCase& c = info.param;
                           // Test names may hold only letters, digits and underscores and must
                           // differ from each other, so fractions become whole numbers. The first
                           // case reads "Frame20msScale100Step20msFor1Frames".
                           auto ms = [](double s) { return std::to_string(std::lround(s * 1000)); };
                           auto pct = [](double v) { return std::to_string(std::lround(v * 100)); };
                           return "Frame" + ms(c.frame) + "msScale" + pct(c.scale) + "Step" +
                                  ms(c.fixedStep) + "msFor" + std::to_string(c.frames) + "Frames";
                         });

TEST_F(FrameTest, PhysicsStepsSeeTheirOwnClock) {
  StepCounter* counter = Engine::CreateObject()->AddComponent<StepCounter>();
  Engine::Step(0.04);
  Engine::Step(0.04);
  // Stops the test on a wrong count, since the loop and back() below need the entries to be there.
  ASSERT_EQ(counter->fixedNows.size(), 4u);
  for (size_t i = 1; i < counter->fixedNows.size(); ++i)
    EXPECT_NEAR(counter->fixedNows[i] - counter->fixedNows[i - 1], 0.02, 1e-6);
  // The small allowance covers rounding where the last step ends exactly with the frame, both at
  // 0.08.
  EXPECT_LE(counter->fixedNows.back(), counter->updateNow + 1e-9) << "physics never runs ahead of the frame";
  EXPECT_NEAR(counter->updateNow, 0.08, 1e-9);
  EXPECT_FLOAT_EQ(counter->updateDelta, 0.04f);
}

TEST_F(FrameTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
  // Ten frames of 0.02 s make 0.2 s of real time and, at half speed, 0.1 s of game time. At scale
  // 0 the next five frames add 0.1 s of real time and none of game time, but still count as
  // frames.
  Time::SetScale(0.5f);
  StepFrames(10, 0.02);
  EXPECT_NEAR(Time::Now(), 0.1, 1e-9);
  EXPECT_NEAR(Time::RealNow(), 0.2, 1e-9);
  EXPECT_FLOAT_EQ(Time::Delta(), 0.01f);
  EXPECT_FLOAT_EQ(Time::RealDelta(), 0.02f);
  EXPECT_EQ(Time::FrameCount(), 10u);

  Time::SetScale(0);
  StepFrames(5, 0.02);
  EXPECT_NEAR(Time::Now(), 0.1, 1e-9);
  EXPECT_NEAR(Time::RealNow(), 0.3, 1e-9);
  EXPECT_EQ(Time::Delta(), 0.f);
  EXPECT_EQ(Time::FrameCount(), 15u);

  // A negative scale is held at 0 and not stored.
  Time::SetScale(-3);
  EXPECT_EQ(Time::Scale(), 0.f) << "time never runs backwards";
}

TEST_F(FrameTest, TheGameClockAddsExactFrameLengthsWithoutDrift) {
  // A headless run steps thousands of frames; the clock must land where the frames say it does.
  StepFrames(5000, 0.02);
  // 5000 * 0.02 is 100. The tolerance rules out a clock summed in float, whose neighbouring values
  // near 100 lie several millionths apart.
  EXPECT_NEAR(Time::Now(), 100.0, 1e-9);
  EXPECT_NEAR(Time::RealNow(), 100.0, 1e-9);
}

TEST_F(FrameTest, ALongStallDoesNotJumpTheGameAhead) {
  StepCounter* counter = Engine::CreateObject()->AddComponent<StepCounter>();
  // A two-second frame moves the game by only a third of a second, which holds 16 whole steps of
  // 0.02 (0.32 s), while the real clock takes the full two seconds.
  Engine::Step(2.0);
  EXPECT_NEAR(Time::Now(), 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(Time::RealNow(), 2.0, 1e-9);
  EXPECT_EQ(counter->fixedSteps, 16);
}

TEST_F(FrameTest, ResetRestartsTheClocks) {
  // Both settings are moved off their defaults of 1 and 0.02, so the checks after the reset show
  // them coming back.
  Time::SetScale(3);
  Time::SetFixedStep(0.01f);
  StepFrames(3, 0.02);
  Engine::Reset();
  EXPECT_EQ(Time::FrameCount(), 0u);
  EXPECT_EQ(Time::Now(), 0.0);
  EXPECT_EQ(Time::RealNow(), 0.0);
  EXPECT_EQ(Time::Scale(), 1.f);
  EXPECT_FLOAT_EQ(Time::FixedStep(), 0.02f);
}

TEST_F(FrameTest, StepUntilStopsWhenTheConditionHolds) {
  // StepUntil takes its frame length from this rate: 1 / 50 is 0.02 s, so seven frames make 0.14
  // s.
  Time::SetTargetFrameRate(50);
  EXPECT_TRUE(Engine::StepUntil([] { return Time::FrameCount() >= 7; }, 100));
  EXPECT_EQ(Time::FrameCount(), 7u);
  EXPECT_NEAR(Time::RealNow(), 7 * 0.02, 1e-9);
  // The condition never holds, so all three allowed frames run, the count goes from 7 to 10 and
  // the result is false.
  EXPECT_FALSE(Engine::StepUntil([] { return false; }, 3));
  EXPECT_EQ(Time::FrameCount(), 10u);
}

TEST_F(FrameTest, AHookCanRemoveAnotherOfItsStage) {
  int second = 0;
  // Captured by reference because the id is known only after the second hook is added, which must
  // come later for the first hook to remove it before its turn.
  int secondId = 0;
  Engine::AddHook(FrameStage::Tweens, [&] { Engine::RemoveHook(secondId); });
  secondId = Engine::AddHook(FrameStage::Tweens, [&] { ++second; });
  int self = 0;
  int selfId = 0;
  selfId = Engine::AddHook(FrameStage::Input, [&] {
    ++self;
    // A hook may remove itself while it runs; it finishes that call and is not called in the
    // second frame.
    Engine::RemoveHook(selfId);
  });
  StepFrames(2, 0.02);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(self, 1);
}

TEST_F(FrameTest, AHookAddedByAHookFirstRunsTheNextFrameInIdOrder) {
  std::vector<std::string> ran;
  bool added = false;
  Engine::AddHook(FrameStage::Tweens, [&] {
    ran.push_back("first");
    // The flag lets the hook add the other one only once, or each frame would add one more.
    if (!std::exchange(added, true))
      Engine::AddHook(FrameStage::Tweens, [&] { ran.push_back("added"); });
  });
  Engine::AddHook(FrameStage::FrameEnd, [&] { ran.push_back("end"); });
  Engine::AddHook(FrameStage::Tweens, [&] { ran.push_back("second"); });
  StepFrames(2, 0.02);
  // The added hook has the highest id, so in the second frame it follows "second", though still
  // ahead of the frame-end hook.
  EXPECT_THAT(ran, ElementsAre("first", "second", "end", "first", "second", "added", "end"));
}

TEST_F(FrameTest, PauseAndQuitReachEveryWokenComponent) {
  Engine::CreateObject("Awake")->AddComponent<Recorder>();
  GameObject* sleeper = Engine::CreateObject("Sleeper");
  // Switched off before the component is added, so the recorder never wakes and none of the
  // notices below reach it.
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>();
  Journal().clear();

  Engine::NotifyPause(true);
  Engine::NotifyPause(false);
  EXPECT_FALSE(Engine::IsQuitting());
  Engine::Quit();
  // The second call must not notify again, so the journal holds a single "Awake.Quit".
  Engine::Quit();
  EXPECT_TRUE(Engine::IsQuitting());
  EXPECT_THAT(Journal(), ElementsAre("Awake.Pause", "Awake.Resume", "Awake.Quit"));

  // Asking to quit and quitting are separate states: Quit has already run, yet no request is on
  // record until the next line. The reset clears both.
  EXPECT_FALSE(Engine::QuitRequested());
  Engine::RequestQuit();
  EXPECT_TRUE(Engine::QuitRequested());
  Engine::Reset();
  EXPECT_FALSE(Engine::QuitRequested());
  EXPECT_FALSE(Engine::IsQuitting());
}

} // namespace
