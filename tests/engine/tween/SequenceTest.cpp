// Sequences: where Append, Join, Insert and intervals put their steps, callbacks in order and per
// pass, nesting, targets, kills and the steps a sequence refuses.

#include "TweenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Sequence;
using eng::Tween;
using eng::TweenClock;

// Records the order in which callbacks run. A note keeps the journal's address, so the journal
// must stay in place and outlive the last call of its notes.
struct Journal {
  std::vector<std::string> lines;
  std::function<void()> Note(std::string line) {
    // The closure owns its text and pushes a copy, so the same note can be run again on each pass
    // of a loop.
    return [this, line = std::move(line)] { lines.push_back(line); };
  }
};

// A linear tween of one float, the shape most of these tests need.
Tween Linear(float& value, float end, float duration) {
  // Both closures refer to the caller's float, which must live as long as the tween can still run.
  return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
      .SetEase(Ease::Linear);
}

// The second tween reads its start when its turn comes, not when it is appended. At 1.5 s it is
// halfway from 10 to 0, so x is 5; a start taken at creation would be 0 and x would not move.
TEST_F(TweenTest, AppendedTweensOfOnePropertyHandItOn) {
  float x = 0;
  Sequence::Create().Append(Linear(x, 10, 1)).Append(Linear(x, 0, 1));
  Quarters(2);
  EXPECT_FLOAT_EQ(x, 5.f);
  Quarters(4);
  EXPECT_FLOAT_EQ(x, 5.f); // halfway back
  Quarters(2);
  EXPECT_FLOAT_EQ(x, 0.f);
}

TEST_F(TweenTest, ALongFrameThatSkipsAWholeStepStillChainsFromItsEnd) {
  float x = 0;
  Sequence::Create().Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1)).SetClock(TweenClock::Real);
  // The skipped tween must still write its end value of 10 before the next one reads its start.
  // Half of the way from 10 to 20 is then 15; starting from 0 would give 10.
  eng::Engine::Step(1.5); // real time is not capped; the first step is jumped over in one frame
  EXPECT_FLOAT_EQ(x, 15.f);
}

TEST_F(TweenTest, JoinAndInsertPlaceTweensInTime) {
  float a = 0, b = 0, c = 0;
  // Join starts b together with a at 0, while Insert puts c at the absolute time 2. Nothing runs
  // between 1 and 2 s, and the length is the latest end, 2 + 1 = 3.
  Sequence sequence =
      Sequence::Create().Append(Linear(a, 1, 1)).Join(Linear(b, 1, 0.5f)).Insert(2, Linear(c, 1, 1));
  EXPECT_DOUBLE_EQ(sequence.Length(), 3.0);
  Quarters(2);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_FLOAT_EQ(c, 0.f);
  // Ten quarters make 2.5 s, halfway through c.
  Quarters(8);
  EXPECT_FLOAT_EQ(c, 0.5f);
  Quarters(2);
  EXPECT_FLOAT_EQ(c, 1.f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, CallbacksAndIntervalsFireInTimelineOrder) {
  Journal journal;
  float x = 0;
  // On the timeline: start at 0, the pause until 1, the tween from 1 to 1.5 and end at 1.5. The
  // callback inserted at 0.5 is added last but must fire second, so time and not the order of the
  // calls decides.
  Sequence::Create()
      .AppendCallback(journal.Note("start"))
      .AppendInterval(1)
      .AppendCallback(journal.Note("after the pause"))
      .Append(Linear(x, 1, 0.5f).OnComplete(journal.Note("tween done")))
      .AppendCallback(journal.Note("end"))
      .InsertCallback(0.5f, journal.Note("half a second"))
      .OnComplete(journal.Note("sequence done"));
  Quarters(1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start"}));
  Quarters(2);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start", "half a second"}));
  Quarters(1);
  EXPECT_EQ(journal.lines.back(), "after the pause");
  // Three notes fall due together at 1.5 s. The tween completes first, then the callback appended
  // after it runs, and the sequence's own completion comes last.
  Quarters(2);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"start", "half a second", "after the pause",
                                                     "tween done", "end", "sequence done"}));
  EXPECT_FLOAT_EQ(x, 1.f);
}

TEST_F(TweenTest, RestartLoopsFireEveryCallbackOncePerPass) {
  Journal journal;
  float x = 0;
  int completed = 0;
  Sequence::Create()
      .AppendCallback(journal.Note("A"))
      .Append(Linear(x, 1, 1))
      .AppendCallback(journal.Note("B"))
      .SetLoops(3)
      .OnComplete([&] { ++completed; });
  Quarters(6);
  EXPECT_FLOAT_EQ(x, 0.5f); // the second pass starts the tween again from its own start
  Quarters(6);
  // Where two passes meet, B of the old pass must come before A of the new one.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
  // Completion belongs to the whole run of three passes, not to each of them.
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoPassesRunBackOverCallbacksAndValues) {
  Journal journal;
  float x = 0;
  Sequence::Create()
      .InsertCallback(0, journal.Note("at 0"))
      .Insert(0, Linear(x, 1, 1))
      .InsertCallback(0.5f, journal.Note("at 0.5"))
      .InsertCallback(1, journal.Note("at 1"))
      .SetLoops(2, LoopType::Yoyo);
  // 1.25 s is a quarter into the backward pass, so x has come down from 1 to 0.75.
  Quarters(5);
  EXPECT_FLOAT_EQ(x, 0.75f);
  Quarters(3);
  EXPECT_FLOAT_EQ(x, 0.f);
  // The callback at 1 sits on the turning point and fires once for both passes. The other two fire
  // on the way out and again on the way back.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"at 0", "at 0.5", "at 1", "at 0.5", "at 0"}));
}

TEST_F(TweenTest, RestartPutsEveryStepBackToItsStart) {
  float first = 0, second = 0;
  // The second step is not reached until 1 s into a pass, so the loop itself has to put its value
  // back when the new pass begins.
  Sequence::Create().Append(Linear(first, 1, 1)).Append(Linear(second, 1, 1)).SetLoops(2);
  Quarters(9); // a quarter into the second pass
  EXPECT_FLOAT_EQ(first, 0.25f);
  EXPECT_FLOAT_EQ(second, 0.f); // not left at its end from the first pass
}

TEST_F(TweenTest, BackwardPassHandsAPropertyBackInReverseOrder) {
  float x = 0;
  Sequence::Create()
      .Append(Linear(x, 10, 1))
      .Append(Linear(x, 20, 1))
      .SetLoops(2, LoopType::Yoyo)
      .SetClock(TweenClock::Real);
  eng::Engine::Step(1.5);
  EXPECT_FLOAT_EQ(x, 15.f);
  // The total of 2.2 s mirrors to 1.8 s on the timeline: 0.8 of the way from 10 to 20 is 18.
  eng::Engine::Step(0.7); // 0.2 s into the backward pass
  EXPECT_FLOAT_EQ(x, 18.f);
  // At 3.2 s the mirrored time is 0.8 s, inside the first step, so x must follow the way from 0 to
  // 10 again and be 8.
  eng::Engine::Step(1.0); // over the second step back into the first in one frame
  EXPECT_FLOAT_EQ(x, 8.f);
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
  Journal journal;
  float x = 0;
  Sequence inner = Sequence::Create().Append(Linear(x, 1, 0.5f)).AppendCallback(journal.Note("inner end"));
  Sequence outer =
      Sequence::Create().AppendInterval(0.5f).Append(inner).AppendCallback(journal.Note("outer end"));
  // The nested sequence counts with its full length: 0.5 s of waiting plus its own 0.5 s.
  EXPECT_DOUBLE_EQ(outer.Length(), 1.0);
  Quarters(3);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_TRUE(journal.lines.empty());
  // Both callbacks are due at 1 s, and the inner sequence has to finish before the parent moves
  // on.
  Quarters(1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"inner end", "outer end"}));
}

TEST_F(TweenTest, RunningBackOverARestartingSequenceCompletesNothing) {
  float x = 0;
  int completions = 0;
  // Two passes of 0.5 s make the inner sequence 1 s long, so the outer one turns back after four
  // quarters.
  Sequence inner =
      Sequence::Create().Append(Linear(x, 1, 0.5f).OnComplete([&] { ++completions; })).SetLoops(2);
  Sequence::Create().Append(inner).SetLoops(2, LoopType::Yoyo);
  Quarters(4);
  EXPECT_EQ(completions, 2); // once per pass of the inner sequence
  Quarters(4);
  EXPECT_EQ(completions, 2); // going back over its passes is no completion
  EXPECT_FLOAT_EQ(x, 0.f);
}

TEST_F(TweenTest, SequenceTiedToAnObjectGoesWithIt) {
  Journal journal;
  eng::GameObject* owner = eng::Engine::CreateObject("Window");
  Sequence sequence = Sequence::Create()
                          .AppendInterval(0.5f)
                          .AppendCallback(journal.Note("late"))
                          .SetTarget(owner)
                          .OnComplete(journal.Note("done"));
  // Stops at 0.25 s, before the callback at 0.5 s is due, so a note in the journal could only come
  // from running on after the owner is gone.
  Quarters(1);
  eng::Engine::DestroyImmediate(owner);
  Quarters(4);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, KillWithCompleteRunsTheRestOfTheSequence) {
  Journal journal;
  float x = 0, y = 0;
  Sequence sequence = Sequence::Create()
                          .Append(Linear(x, 1, 1))
                          .AppendCallback(journal.Note("between"))
                          .Append(Linear(y, 1, 1))
                          .OnComplete(journal.Note("done"));
  Quarters(1);
  // Completing at 0.25 s plays out what is left in order: x reaches its end, the callback runs, y
  // goes its whole way, and then the completion fires.
  sequence.Kill(true);
  EXPECT_FLOAT_EQ(x, 1.f);
  EXPECT_FLOAT_EQ(y, 1.f);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"between", "done"}));
  Quarters(4);
  EXPECT_EQ(journal.lines.size(), 2u);
}

TEST_F(TweenTest, CallbackThatKillsItsSequenceStopsItThere) {
  Journal journal;
  // Declared before it is assigned so that the callback can capture it by reference. The callback
  // first runs in a later frame, when the handle already names the sequence.
  Sequence sequence;
  sequence = Sequence::Create()
                 .AppendCallback([&] {
                   journal.lines.push_back("first");
                   sequence.Kill();
                 })
                 .AppendCallback(journal.Note("second"))
                 .OnComplete(journal.Note("done"));
  Quarters(2);
  // Both callbacks are due at time 0, so the kill has to take effect between two steps of the same
  // frame.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, SequenceRefusesTweensAlreadyPlayingAndStepsAfterItBegan) {
  eng::LogCapture log;
  float playing = 0, late = 0;
  Tween running = Linear(playing, 1, 1);
  Quarters(1);
  // The refused tween takes no time on the timeline; only the interval of 1 s counts towards the
  // length checked below.
  Sequence sequence = Sequence::Create().Append(running).AppendInterval(1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "already playing"), 1);
  Quarters(1);
  sequence.Append(Linear(late, 1, 1));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "has begun"), 1);
  EXPECT_DOUBLE_EQ(sequence.Length(), 1.0);
  Quarters(1);
  EXPECT_FLOAT_EQ(playing, 0.75f); // it kept playing on its own
}

TEST_F(TweenTest, TweenInsideASequenceIsControlledThroughIt) {
  eng::LogCapture log;
  float x = 0;
  Tween child = Linear(x, 1, 1);
  Sequence::Create().Append(child);
  // Neither call may change anything: each logs one error, and x still arrives after exactly 1 s,
  // neither stopped nor delayed by 3 s.
  child.Kill();
  child.SetDelay(3);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "kill the sequence instead"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "cannot change"), 1);
  Quarters(4);
  EXPECT_FLOAT_EQ(x, 1.f);
}

TEST_F(TweenTest, DelayOnlySequenceCallsBackOnItsClock) {
  int game = 0, real = 0;
  Sequence::Create().AppendInterval(1).OnComplete([&] { ++game; });
  Sequence::Create().AppendInterval(1).SetClock(TweenClock::Real).OnComplete([&] { ++real; });
  // With the scale at 0 the game clock stands still, so only the sequence on the real clock can
  // finish. The other still needs its full second once the scale is back at 1.
  eng::Time::SetScale(0);
  Quarters(4);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  eng::Time::SetScale(1);
  Quarters(4);
  EXPECT_EQ(game, 1);
}

} // namespace
