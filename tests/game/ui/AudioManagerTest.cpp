// The audio manager's rules on the virtual clock: the sound switch, music changes and their fades,
// delayed one-shots against pause, tracks and their log lines, the clip cache, and the music
// sequence. Clips are the shipped ones; lengths are read from them rather than assumed.

#include "../GameTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/persistence/Profile.h"
#include "game/ui/AudioManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Track = ZK_AudioManager::Track;
using ::testing::UnorderedElementsAre;

// Drives the audio manager in fixed frames and reads the outcome from its emitters: which clip
// they hold, how loud they are and how far they have played. The base fixture saves the sound
// switch, reaches the music and effects emitters, and steps frames until a condition holds.
// Derived fixtures add parameter cases and a recorder for music changes. Two clocks matter
// throughout: game time follows the time scale and stands still at zero, while real time runs on
// and is what the helpers measure.
constexpr double Frame = 1.0 / 60.0;

class AudioManagerTest : public GameTest {
protected:
  void SetUp() override { GameTest::SetUp(); }
  void TearDown() override { GameTest::TearDown(); }

  // Writes the switch to the profile without telling the manager. Tests with sounds already
  // playing call OnChangeAudio next; those that save before their first use of the manager go
  // without it.
  static void SaveSoundOn(bool on) {
    ZK_GameMaster::Instance()->Profile->Set(ProfileVariableType::SoundOn, on, true);
  }
  static ZK_AudioManager* Audio() { return ZK_AudioManager::Instance(); }
  static eng::SoundEmitter& Music() { return *Audio()->MusicSource(); }
  static eng::SoundEmitter& Effects() { return *Audio()->SoundSource(); }
  // An emitter without a clip gives an empty name, so comparisons also work before the first music
  // has started.
  static std::string MusicClip() { return Music().Clip() ? Music().Clip()->Name() : std::string(); }

  // Steps frames until the condition holds; the seconds of real time it took, or -1 after max.
  static double SecondsUntil(const std::function<bool()>& condition, double maxSeconds) {
    // The condition is tested before each step, so one that already holds returns without moving
    // the clock. Otherwise the result is exact to about a frame, which is why callers allow 0.04
    // s, a little over two frames. The -1 of a timeout falls outside those tolerances and fails
    // them.
    const double start = eng::Time::RealNow();
    while (eng::Time::RealNow() - start < maxSeconds) {
      if (condition())
        return eng::Time::RealNow() - start;
      eng::Engine::Step(Frame);
    }
    return -1;
  }
  // The lines captured with exactly this text.
  static int ExactLines(const eng::LogCapture& log, eng::LogLevel level, const std::string& text) {
    // Level and whole text must both match; a line that merely contains the text is not counted.
    return static_cast<int>(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [&](const eng::LogLine& line) { return line.level == level && line.text == text; }));
  }
  // Music that has fully arrived: changed and faded in.
  void StartMusic(const std::string& id) {
    // 1.1 s covers a full change, 0.5 s of fade-out and 0.5 s of fade-in, with a few frames to
    // spare. The ASSERT below leaves only this helper, so the calling test goes on after a
    // failure.
    Audio()->PlayMusic(id);
    RunFor(1.1);
    ASSERT_EQ(MusicClip(), id);
  }
};

// ---- creation and the sound switch ----

TEST_F(AudioManagerTest, CreationMakesALoopingMusicEmitterAndAnEffectsEmitter) {
  ZK_AudioManager* audio = Audio();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(ZK_AudioManager::Instance(), audio);
  EXPECT_TRUE(audio->Owner().KeptAlive());
  const auto emitters = audio->Owner().GetComponents<eng::SoundEmitter>();
  // These two emitters are the base that track tests count from: a failed track must leave 2, and
  // one live track makes 3.
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_EQ(emitters[0], audio->MusicSource());
  EXPECT_EQ(emitters[1], audio->SoundSource());
  EXPECT_TRUE(Music().Loop());
  EXPECT_FALSE(Effects().Loop());
  EXPECT_TRUE(audio->Tracks().empty());
  EXPECT_FLOAT_EQ(audio->SoundVolume(), 1.f);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.f);
}

TEST_F(AudioManagerTest, WithSoundOffAtStartOneShotsPlayAtVolumeZeroAndMusicFadesInToZero) {
  SaveSoundOn(false);
  Audio()->PlayOneShot("ButtonClick");
  // The switch mutes a one-shot but does not skip it, so the emitter is playing although its
  // volume is zero.
  EXPECT_TRUE(Effects().IsPlaying());
  EXPECT_FLOAT_EQ(Effects().Volume(), 0.f);

  Audio()->PlayMusic("ZK_ambientBG");
  RunFor(1.2);
  EXPECT_TRUE(Audio()->IsMusicPlaying());
  EXPECT_EQ(MusicClip(), "ZK_ambientBG");
  EXPECT_FLOAT_EQ(Music().Volume(), 0.f);
}

TEST_F(AudioManagerTest, AnOffSwitchSilencesADelayedOneShotToo) {
  SaveSoundOn(false);
  Audio()->PlayOneShotDelay("close", 0.1f);
  // Passes the delay by 0.05 s, or three frames: enough for the sound to start, and short enough
  // that it should still be playing.
  RunFor(0.15);
  EXPECT_TRUE(Effects().IsPlaying());
  EXPECT_FLOAT_EQ(Effects().Volume(), 0.f);
}

TEST_F(AudioManagerTest, TurningSoundOffSilencesEffectsTracksAndMusicAtOnce) {
  StartMusic("ZK_ambientBG");
  Track trail = Audio()->PlayTrack("portal_trail", true);
  Audio()->PlayOneShot("chest_moneyfall");
  ASSERT_TRUE(trail);

  SaveSoundOn(false);
  // No frame is stepped between this call and the volume checks, so a change that needed a fade
  // would fail them.
  Audio()->OnChangeAudio();
  EXPECT_FLOAT_EQ(trail->Source->Volume(), 0.f);
  EXPECT_FLOAT_EQ(Effects().Volume(), 0.f);
  EXPECT_FLOAT_EQ(Music().Volume(), 0.f) << "the music falls silent with the switch";
  EXPECT_TRUE(trail->IsPlaying());
  EXPECT_TRUE(Audio()->IsMusicPlaying()) << "silent, not stopped";
  // Running on shows that no fade is still at work that would bring the volume back up.
  RunFor(1.0);
  EXPECT_FLOAT_EQ(Music().Volume(), 0.f);

  // Being muted must not block a change: the new clip still takes over within 1.2 s, but arrives
  // at volume zero.
  Audio()->PlayMusic("arrow_flight_Normal");
  RunFor(1.2);
  EXPECT_EQ(MusicClip(), "arrow_flight_Normal");
  EXPECT_FLOAT_EQ(Music().Volume(), 0.f);

  // And back on: tracks and music come back at once as well.
  SaveSoundOn(true);
  Audio()->OnChangeAudio();
  EXPECT_FLOAT_EQ(trail->Source->Volume(), 1.f);
  EXPECT_FLOAT_EQ(Music().Volume(), 1.f);
}

// Re-reading the switch at points of a change from ZK_ambientBG to arrow_flight_Normal (fade-out
// 0.5 s, then fade-in 0.5 s): the change always arrives, at the volume the switch asks for.
struct SettingsDuringChange {
  std::string name;
  double at;    // seconds into the change
  bool soundOn; // the switch read then
};

class SettingsDuringChangeTest : public AudioManagerTest,
                                 public ::testing::WithParamInterface<SettingsDuringChange> {};

// A change lasts 1 s, so 0.25 falls in the middle of the fade-out and 0.75 in the middle of the
// fade-in. The 1.5 s that follow are enough even for a fade that starts over.
TEST_P(SettingsDuringChangeTest, TheChangeArrivesAtTheSwitchVolume) {
  StartMusic("ZK_ambientBG");
  Audio()->PlayMusic("arrow_flight_Normal");
  RunFor(GetParam().at);
  SaveSoundOn(GetParam().soundOn);
  Audio()->OnChangeAudio();
  // Only the off case has a fixed volume at this moment; with sound on it depends on how far the
  // fade has come.
  if (!GetParam().soundOn) {
    EXPECT_FLOAT_EQ(Music().Volume(), 0.f) << "off is silent at once, mid-change too";
  }
  RunFor(1.5);
  EXPECT_EQ(MusicClip(), "arrow_flight_Normal");
  EXPECT_TRUE(Audio()->IsMusicPlaying());
  EXPECT_FLOAT_EQ(Music().Volume(), GetParam().soundOn ? 1.f : 0.f);
  // Shows that the volume above is the settled one and not a value a fade is just passing through.
  EXPECT_FALSE(Music().IsFading());
}

INSTANTIATE_TEST_SUITE_P(Points, SettingsDuringChangeTest,
                         ::testing::Values(SettingsDuringChange{"OnWhileFadingOut", 0.25, true},
                                           SettingsDuringChange{"OffWhileFadingOut", 0.25, false},
                                           SettingsDuringChange{"OnWhileFadingIn", 0.75, true},
                                           SettingsDuringChange{"OffWhileFadingIn", 0.75, false}),
                         [](const ::testing::TestParamInfo<SettingsDuringChange>& info) {
                           // Becomes part of the test's name, so it has to be unique and made of
                           // letters and digits.
                           return info.param.name;
                         });

TEST_F(AudioManagerTest, TurningSoundBackOnDuringAChangeStillFadesTheNewClipIn) {
  SaveSoundOn(false);
  Audio()->OnChangeAudio();
  StartMusic("ZK_ambientBG");
  Audio()->PlayMusic("arrow_flight_Normal");
  RunFor(0.1);
  SaveSoundOn(true);
  Audio()->OnChangeAudio();
  RunFor(0.8);
  EXPECT_EQ(MusicClip(), "arrow_flight_Normal");
  RunFor(0.6);
  EXPECT_FLOAT_EQ(Music().Volume(), 1.f);
}

// ---- music ----

TEST_F(AudioManagerTest, AMusicChangeFadesOutThenSwitchesAndFadesIn) {
  StartMusic("ZK_ambientBG");
  Audio()->PlayMusic("arrow_flight_Normal");
  RunFor(0.25);
  EXPECT_EQ(MusicClip(), "ZK_ambientBG");
  // The fade is linear: half of its 0.5 s leaves half the volume.
  EXPECT_NEAR(Music().Volume(), 0.5f, 0.05f);
  const double switched = SecondsUntil([] { return MusicClip() == "arrow_flight_Normal"; }, 1.0);
  // SecondsUntil counts from its own call, so the 0.25 s already run are added to get the time
  // since the request.
  EXPECT_NEAR(0.25 + switched, 0.5, 0.04);
  EXPECT_TRUE(Audio()->IsMusicPlaying());
  // The fade-in starts from silence. At 2 volume units a second, 0.1 would be reached after 0.05
  // s, or three frames.
  EXPECT_LT(Music().Volume(), 0.1f);
  RunFor(0.25);
  EXPECT_NEAR(Music().Volume(), 0.5f, 0.05f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(Music().Volume(), 1.f);
}

TEST_F(AudioManagerTest, QuietMusicIsFadedOutSooner) {
  StartMusic("ZK_ambientBG");
  Music().SetVolume(0.4f);
  Audio()->PlayMusic("arrow_flight_Normal");
  const double switched = SecondsUntil([] { return MusicClip() == "arrow_flight_Normal"; }, 1.0);
  EXPECT_NEAR(switched, 0.2, 0.04);
}

TEST_F(AudioManagerTest, PlayingTheMusicAlreadyPlayingDoesNotRestartIt) {
  StartMusic("ZK_ambientBG");
  RunFor(1.0);
  const float position = Music().PlaybackTime();
  Audio()->PlayMusic("ZK_ambientBG");
  EXPECT_FALSE(Music().IsFading());
  RunFor(0.5);
  // A restart would put the position near 0.5 s. The sum holds as long as the clip does not wrap
  // round its loop, so it has to be longer than the roughly 2.6 s played in this test.
  EXPECT_NEAR(Music().PlaybackTime(), position + 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(Music().Volume(), 1.f);
}

TEST_F(AudioManagerTest, AskingForTheCurrentClipWhileItFadesOutCallsTheChangeOff) {
  StartMusic("ZK_ambientBG");
  RunFor(0.5);
  const float position = Music().PlaybackTime();
  Audio()->PlayMusic("arrow_flight_Normal");
  RunFor(0.25);
  // Makes sure the fade-out is under way; otherwise there would be no change to call off.
  ASSERT_LT(Music().Volume(), 0.6f);
  Audio()->PlayMusic("ZK_ambientBG");
  RunFor(1.5);
  EXPECT_EQ(MusicClip(), "ZK_ambientBG");
  EXPECT_FLOAT_EQ(Music().Volume(), 1.f) << "the current clip comes back up";
  EXPECT_FALSE(Music().IsFading());
  // The clip has played on through 0.25 s of fading out and 1.5 s after the second request, 1.75 s
  // in all.
  EXPECT_NEAR(Music().PlaybackTime(), position + 1.75f, 0.05f) << "without a restart";
}

// Both requests come before a frame is stepped. Over the next 120 frames, or 2 s, each new clip
// name is noted once, so even a one-frame appearance of the first request would add a third entry.
TEST_F(AudioManagerTest, TheSecondOfTwoQuickMusicChangesWins) {
  StartMusic("ZK_ambientBG");
  Audio()->PlayMusic("arrow_flight_Normal");
  Audio()->PlayMusic("arrow_flight_Space");
  std::vector<std::string> seen;
  for (int i = 0; i < 120; ++i) {
    eng::Engine::Step(Frame);
    if (seen.empty() || seen.back() != MusicClip())
      seen.push_back(MusicClip());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"ZK_ambientBG", "arrow_flight_Space"}));
  EXPECT_TRUE(Audio()->IsMusicPlaying());
  EXPECT_FLOAT_EQ(Music().Volume(), 1.f);
}

TEST_F(AudioManagerTest, StopMusicSilencesIt) {
  StartMusic("ZK_ambientBG");
  Audio()->StopMusic();
  // Read without stepping a frame, so the stop has to take effect within the call. Unlike the
  // switch, it ends playback instead of muting it.
  EXPECT_FALSE(Audio()->IsMusicPlaying());
}

TEST_F(AudioManagerTest, NoMusicBeforeAnyIsAskedFor) { EXPECT_FALSE(Audio()->IsMusicPlaying()); }

TEST_F(AudioManagerTest, AMissingMusicClipLeavesTheMusicAsItWas) {
  StartMusic("ZK_ambientBG");
  // Started after the music is in place, so it holds only what the missing clip causes. A missing
  // track logs an error, but missing music has to stay silent in the log.
  eng::LogCapture log;
  Audio()->PlayMusic("no_such_music");
  RunFor(1.0);
  EXPECT_EQ(MusicClip(), "ZK_ambientBG");
  EXPECT_FLOAT_EQ(Music().Volume(), 1.f);
  EXPECT_TRUE(log.Lines().empty());
}

// The fade runs on game time. Two real seconds at scale 0 leave it where it was, and 0.6 s after
// resuming is enough for the 0.5 s fade-out and the switch of clips.
TEST_F(AudioManagerTest, AMusicChangeAskedForWhilePausedCompletesAfterTheGameResumes) {
  StartMusic("ZK_ambientBG");
  eng::Time::SetScale(0);
  Audio()->PlayMusic("arrow_flight_Normal");
  RunFor(2.0);
  EXPECT_EQ(MusicClip(), "ZK_ambientBG");
  eng::Time::SetScale(1);
  RunFor(0.6);
  EXPECT_EQ(MusicClip(), "arrow_flight_Normal");
}

// The multiplier scales the music under the switch, whenever it is set.
struct MultiplierCase {
  std::string name;
  bool soundOn;
  bool duringChange; // set while a change is fading out
  float multiplier;
  float volume; // the music's volume once settled
};

class MusicMultiplierTest : public AudioManagerTest, public ::testing::WithParamInterface<MultiplierCase> {};

// Sets the multiplier at rest or halfway through a fade-out, then checks the volume after things
// settle and again after another change. The second check shows that the manager keeps the
// multiplier and does not fade the next clip in to 1.
TEST_P(MusicMultiplierTest, ScalesTheMusicAndKeepsItSilentWhileSoundIsOff) {
  const MultiplierCase& c = GetParam();
  SaveSoundOn(c.soundOn);
  Audio()->OnChangeAudio();
  StartMusic("ZK_ambientBG");
  if (c.duringChange) {
    Audio()->PlayMusic("arrow_flight_Normal");
    RunFor(0.25);
  }
  Audio()->SetMusicVolumeMultiplier(c.multiplier);
  if (!c.soundOn) {
    EXPECT_FLOAT_EQ(Music().Volume(), 0.f) << "silent at once";
  }
  RunFor(1.5);
  EXPECT_FLOAT_EQ(Music().Volume(), c.volume);
  EXPECT_EQ(MusicClip(), c.duringChange ? "arrow_flight_Normal" : "ZK_ambientBG")
      << "the change under way still arrives";
  // And a later change fades in to the same level.
  Audio()->PlayMusic("arrow_flight_Space");
  RunFor(1.5);
  EXPECT_FLOAT_EQ(Music().Volume(), c.volume);
}

// The expected volume is the multiplier with sound on and zero with sound off. The off cases use a
// multiplier of 1, so applying it without regard to the switch would show as full volume.
INSTANTIATE_TEST_SUITE_P(Cases, MusicMultiplierTest,
                         ::testing::Values(MultiplierCase{"OnAtFull", true, false, 1.f, 1.f},
                                           MultiplierCase{"OnScaled", true, false, 0.3f, 0.3f},
                                           MultiplierCase{"OnScaledMidChange", true, true, 0.3f, 0.3f},
                                           MultiplierCase{"OffAtFull", false, false, 1.f, 0.f},
                                           MultiplierCase{"OffMidChange", false, true, 1.f, 0.f}),
                         [](const ::testing::TestParamInfo<MultiplierCase>& info) {
                           return info.param.name;
                         });

// ---- the music sequence ----

class MusicSequenceTest : public AudioManagerTest {
protected:
  // Every change of the music clip over the given seconds, with the real time since the start.
  struct Change {
    std::string clip;
    double at;
  };
  // Notes a change when the clip name differs after a step. The clip present at the start is not
  // recorded, and neither is a clip followed by itself, so callers that count entries need
  // neighbouring clips to differ.
  std::vector<Change> Record(double seconds) {
    std::vector<Change> changes;
    std::string previous = MusicClip();
    const double start = eng::Time::RealNow();
    while (eng::Time::RealNow() - start < seconds) {
      eng::Engine::Step(Frame);
      if (MusicClip() != previous) {
        previous = MusicClip();
        changes.push_back({previous, eng::Time::RealNow() - start});
      }
    }
    return changes;
  }
  float Length(const std::string& id) { return Audio()->GetClip(id)->Length(); }

  // Three shuffled clips and a last one that is not among them: four changes a round, each visible
  // to Record.
  const std::vector<std::string> random = {"portal_trail", "arrow_flight_Fast", "arrow_flight_Space"};
  const std::string last = "arrow_TowardsTarget";
};

TEST_F(MusicSequenceTest, PlaysAShuffleThenTheLastClipEachForItsLengthAndStartsOver) {
  eng::Random::Seed(7);
  Audio()->PlayMusicSequence(random, last);
  double round = 0;
  for (const std::string& id : random)
    round += Length(id);
  round += Length(last);
  // Changes trail the schedule by the first 0.5 s fade-out. The ninth would come about 0.5 s after
  // two full rounds, so stopping at 0.4 s leaves exactly eight.
  const auto changes = Record(2 * round + 0.4);
  ASSERT_EQ(changes.size(), 8u);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> shuffled;
    shuffled.reserve(3);
    // The first pass reads entries 0 to 2 and the last clip at 3; the second reads 4 to 6 and the
    // last clip at 7.
    for (size_t i = 0; i < 3; ++i)
      shuffled.push_back(changes[static_cast<size_t>(pass) * 4 + i].clip);
    EXPECT_THAT(shuffled, UnorderedElementsAre(random[0], random[1], random[2])) << "pass " << pass;
    EXPECT_EQ(changes[static_cast<size_t>(pass * 4 + 3)].clip, last);
  }
  // One frame's wait, then the first fade-out of 0.5 s; each later clip follows the one before it
  // by that clip's length of game time (the fade-out then runs inside the wait for the next one).
  EXPECT_NEAR(changes[0].at, 0.5, 0.05);
  for (size_t i = 1; i < 4; ++i)
    EXPECT_NEAR(changes[i].at - changes[i - 1].at, Length(changes[i - 1].clip), 0.05) << changes[i].clip;
  // A new round waits one more frame before its first request.
  EXPECT_NEAR(changes[4].at - changes[3].at, Length(last) + Frame, 0.05);
}

TEST_F(MusicSequenceTest, EachRoundIsAFreshShuffle) {
  // Five clips have 120 orders, so two fair shuffles can still agree. If the random numbers are
  // drawn differently, another seed may be needed to keep the two rounds apart.
  eng::Random::Seed(3);
  const std::vector<std::string> many = {"portal_trail", "arrow_flight_Fast", "arrow_flight_Space",
                                         "ZK_intro", "Love_scene"};
  Audio()->PlayMusicSequence(many, last);
  // Two rounds differ in order for this seed; were the list shuffled once, they never would.
  double round = Length(last);
  for (const std::string& id : many)
    round += Length(id);
  const auto changes = Record(2 * round + 0.4);
  ASSERT_GE(changes.size(), 12u);
  std::vector<std::string> first, second;
  for (size_t i = 0; i < 5; ++i) {
    first.push_back(changes[i].clip);
    // A round has six entries, five shuffled and the last clip at index 5, so the second shuffle
    // starts at index 6.
    second.push_back(changes[6 + i].clip);
  }
  EXPECT_NE(first, second);
}

// After 1 s the sequence's first clip has arrived. From then on the outside request must be the
// only change; a sequence still running would add its next clip to the record.
TEST_F(MusicSequenceTest, PlayMusicFromOutsideEndsTheSequence) {
  Audio()->PlayMusicSequence(random, last);
  RunFor(1.0);
  Audio()->PlayMusic("ZK_ambientBG");
  const auto changes = Record(8.0);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].clip, "ZK_ambientBG");
}

TEST_F(MusicSequenceTest, ANewSequenceReplacesTheRunningOne) {
  Audio()->PlayMusicSequence(random, last);
  // The first sequence needs about 0.5 s to bring in a clip, so at 0.2 s it is replaced before
  // anything was heard from it. Any other name in the record would then come from the old
  // sequence.
  RunFor(0.2);
  // An empty shuffle list is allowed: each round is then just the last clip.
  Audio()->PlayMusicSequence({}, "ZK_ambientBG");
  const auto changes = Record(Length("ZK_ambientBG") * 2 + 1.0);
  ASSERT_FALSE(changes.empty());
  for (const Change& change : changes)
    EXPECT_EQ(change.clip, "ZK_ambientBG");
}

// With no clip to wait for, a round that skipped its entries without giving up the frame would
// loop forever. Returning from RunFor shows that it does not. The second sequence then shows that
// a missing entry does not keep a later one from playing.
TEST_F(MusicSequenceTest, MissingEntriesAreSkippedWithoutStallingTheGame) {
  Audio()->PlayMusicSequence({"no_such_a", "no_such_b"}, "no_such_c");
  RunFor(1.0);
  EXPECT_FALSE(Audio()->IsMusicPlaying());
  Audio()->PlayMusicSequence({"no_such_a"}, "portal_trail");
  RunFor(1.0);
  EXPECT_EQ(MusicClip(), "portal_trail");
}

// ---- one-shots ----

TEST_F(AudioManagerTest, AOneShotPlaysOnTheEffectsEmitter) {
  Audio()->PlayOneShot("take_coin");
  EXPECT_TRUE(Effects().IsPlaying());
  EXPECT_FALSE(Music().IsPlaying());
  // The clip's own length plus three frames, so the check follows the shipped file if that
  // changes.
  RunFor(Audio()->GetClip("take_coin")->Length() + 0.05);
  EXPECT_FALSE(Effects().IsPlaying());
}

// Two real seconds of pause do not count towards the 1 s delay. After resuming, the sound must
// still be waiting at 0.9 s and be playing at 1.05 s.
TEST_F(AudioManagerTest, AGameTimeDelayWaitsOutAPause) {
  eng::Time::SetScale(0);
  Audio()->PlayOneShotDelay("close", 1.f);
  RunFor(2.0);
  EXPECT_FALSE(Effects().IsPlaying());
  eng::Time::SetScale(1);
  RunFor(0.9);
  EXPECT_FALSE(Effects().IsPlaying());
  RunFor(0.15);
  EXPECT_TRUE(Effects().IsPlaying());
}

TEST_F(AudioManagerTest, ARealTimeDelayIgnoresThePause) {
  eng::Time::SetScale(0);
  Audio()->PlayOneShotDelayUnscaled("close", 1.f);
  const double played = SecondsUntil([] { return Effects().IsPlaying(); }, 2.0);
  EXPECT_NEAR(played, 1.0, 0.04);
}

TEST_F(AudioManagerTest, AGameTimeDelayFollowsTheTimeScale) {
  eng::Time::SetScale(2);
  Audio()->PlayOneShotDelay("close", 1.f);
  const double played = SecondsUntil([] { return Effects().IsPlaying(); }, 2.0);
  // At scale 2, one second of game time passes in half a second of real time, which is what
  // SecondsUntil measures.
  EXPECT_NEAR(played, 0.5, 0.04);
}

TEST_F(AudioManagerTest, MissingOneShotsPlayNothingAndLogNothing) {
  eng::LogCapture log;
  Audio()->PlayOneShot("no_such_effect");
  Audio()->PlayOneShotDelay("no_such_effect", 0.1f);
  Audio()->PlayOneShotDelayUnscaled("no_such_effect", 0.1f);
  // Outlasts both 0.1 s delays, so a clip looked up only when its delay ends is covered too.
  RunFor(0.3);
  EXPECT_FALSE(Effects().IsPlaying());
  EXPECT_TRUE(log.Lines().empty());
}

// ---- the clip cache ----

TEST_F(AudioManagerTest, AMissingClipIsLookedForOnDiskOnce) {
  ZK_AudioManager* audio = Audio();
  // The counter is not tied to this test's manager, so the test compares it with its earlier
  // value. Three requests for the same missing name may add only one lookup, which means that a
  // miss is remembered as well.
  const int before = eng::ClipCache::DiskLookups();
  EXPECT_EQ(audio->GetClip("no_such_clip"), nullptr);
  EXPECT_EQ(audio->GetClip("no_such_clip"), nullptr);
  audio->PlayOneShot("no_such_clip");
  EXPECT_EQ(eng::ClipCache::DiskLookups(), before + 1);
}

TEST_F(AudioManagerTest, ClipsComeFromTheAudioFolderWhateverTheFolderPrefix) {
  ZK_AudioManager* audio = Audio();
  audio->SetFolder("ZK");
  // A slash is added to a name, but the empty prefix stays empty, as checked at the end.
  EXPECT_EQ(audio->Folder, "ZK/");
  auto clip = audio->GetClip("ZK_intro");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "ZK_intro");
  // Equal pointers: the second request returns the same object and not a second copy of the clip.
  EXPECT_EQ(audio->GetClip("ZK_intro"), clip);
  audio->SetFolder("");
  EXPECT_EQ(audio->Folder, "");
}

TEST_F(AudioManagerTest, AClipObjectIsEnteredInTheCacheUnderItsName) {
  ZK_AudioManager* audio = Audio();
  // 2205 samples at 22050 Hz, a tenth of a second of silence. There is no such file, so finding it
  // by name proves that it came from the cache.
  auto made = eng::AudioClip::FromSamples("made_in_code", 22050, 1, std::vector<int16_t>(2205, 0));
  EXPECT_EQ(audio->GetClip(made), made);
  const int before = eng::ClipCache::DiskLookups();
  EXPECT_EQ(audio->GetClip("made_in_code"), made);
  EXPECT_EQ(eng::ClipCache::DiskLookups(), before);
  EXPECT_EQ(audio->GetClip(std::shared_ptr<eng::AudioClip>()), nullptr);

  // A name already known keeps its first clip.
  auto other = eng::AudioClip::FromSamples("made_in_code", 22050, 1, std::vector<int16_t>(100, 0));
  // A request by object returns that object even when its name is taken. Only requests by name
  // keep getting the first one.
  EXPECT_EQ(audio->GetClip(other), other);
  EXPECT_EQ(audio->GetClip("made_in_code"), made);
}

// ---- tracks ----

TEST_F(AudioManagerTest, PlayTrackStartsAClipOnItsOwnEmitter) {
  Track dive = Audio()->PlayTrack("arrow_flight_Fast", false);
  Track trail = Audio()->PlayTrack("portal_trail", true);
  ASSERT_TRUE(dive);
  ASSERT_TRUE(trail);
  EXPECT_EQ(dive->Id, "arrow_flight_Fast");
  // Each track needs an emitter to itself, so that starting, looping or stopping one leaves the
  // other alone.
  EXPECT_NE(dive->Source.Get(), trail->Source.Get());
  EXPECT_EQ(&dive->Source->Owner(), &Audio()->Owner());
  EXPECT_EQ(Audio()->Tracks(), (std::vector<Track>{dive, trail}));
  EXPECT_TRUE(trail->Source->Loop());
  EXPECT_FALSE(dive->Source->Loop());

  RunFor(dive->Source->Clip()->Length() + 0.1);
  EXPECT_FALSE(dive->IsPlaying());
  EXPECT_FALSE(dive->IsDestroyed()) << "a finished track keeps its emitter";
  EXPECT_TRUE(trail->IsPlaying());
}

TEST_F(AudioManagerTest, TracksStartAtTheSwitchVolume) {
  SaveSoundOn(false);
  Track trail = Audio()->PlayTrack("portal_trail", true);
  // A loaded track already has the switch's volume before it is started.
  Track loaded = Audio()->LoadTrack("arrow_flight_Space");
  EXPECT_FLOAT_EQ(trail->Source->Volume(), 0.f);
  EXPECT_FLOAT_EQ(loaded->Source->Volume(), 0.f);
}

// One way of asking for a track that cannot be made, with the exact error line it must log.
struct MissingTrackCase {
  const char* label;
  std::function<Track(ZK_AudioManager&)> call;
  const char* line;
};

// GoogleTest calls this to print a parameter, as a std::function has no readable form. It is found
// through the parameter's type, so it must stay in the same namespace as the struct.
void PrintTo(const MissingTrackCase& c, std::ostream* os) { *os << c.label; }

class MissingTrackTest : public AudioManagerTest, public ::testing::WithParamInterface<MissingTrackCase> {};

TEST_P(MissingTrackTest, LogsItsLineAndReturnsNoTrack) {
  // Fetched before the capture starts, so lines logged while the manager is created do not count.
  ZK_AudioManager* audio = Audio();
  eng::LogCapture log;
  EXPECT_EQ(GetParam().call(*audio), nullptr);
  EXPECT_EQ(ExactLines(log, eng::LogLevel::Error, GetParam().line), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(audio->Tracks().empty());
  // Still the two standing emitters: a failed request must not leave an unused one behind.
  EXPECT_EQ(audio->Owner().GetComponents<eng::SoundEmitter>().size(), 2u);
}

// The texts differ in spacing: loading puts the name directly after "clip", playing puts a space
// between them. A null clip has no name, so its line ends with that space. The comparison is
// exact, so these spaces matter.
INSTANTIATE_TEST_SUITE_P(
    Calls, MissingTrackTest,
    ::testing::Values(
        MissingTrackCase{"playById", [](ZK_AudioManager& a) { return a.PlayTrack("nope", true); },
                         "Not exist clip nope"},
        MissingTrackCase{"load", [](ZK_AudioManager& a) { return a.LoadTrack("nope"); },
                         "Not exist clipnope"},
        MissingTrackCase{"playNullClip",
                         [](ZK_AudioManager& a) { return a.PlayTrack(std::shared_ptr<eng::AudioClip>()); },
                         "Not exist clip "}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioManagerTest, ALoadedTrackWaitsToBeStarted) {
  Track track = Audio()->LoadTrack("arrow_flight_Space");
  ASSERT_TRUE(track);
  EXPECT_FALSE(track->IsPlaying());
  EXPECT_FALSE(track->Source->Loop());
  EXPECT_EQ(Audio()->Tracks().size(), 1u);
  // The second argument asks for a rebind, which restarts the track, and the third sets looping. A
  // track that is not playing starts without a rebind.
  Audio()->PlayTrack(track, false, true);
  EXPECT_TRUE(track->IsPlaying());
  EXPECT_TRUE(track->Source->Loop());
}

// Without a rebind, a playing track takes the new loop setting but keeps its position. With one,
// it goes back to the start and its volume returns from 0.3 to the switch's level.
TEST_F(AudioManagerTest, ReplayingAPlayingTrackRestartsItOnlyWhenRebound) {
  Track track = Audio()->PlayTrack("arrow_flight_Space", false);
  RunFor(1.0);
  Audio()->PlayTrack(track, false, true);
  EXPECT_NEAR(track->Source->PlaybackTime(), 1.0, 0.02) << "not restarted";
  EXPECT_TRUE(track->Source->Loop());
  track->Source->SetVolume(0.3f);
  Audio()->PlayTrack(track, true, false);
  EXPECT_FLOAT_EQ(track->Source->PlaybackTime(), 0.f);
  EXPECT_FALSE(track->Source->Loop());
  EXPECT_FLOAT_EQ(track->Source->Volume(), 1.f);
}

TEST_F(AudioManagerTest, AFinishedTrackIsStartedAgainWithoutRebind) {
  Track track = Audio()->PlayTrack("portal_trail", false);
  RunFor(track->Source->Clip()->Length() + 0.1);
  ASSERT_FALSE(track->IsPlaying());
  Audio()->PlayTrack(track, false, false);
  EXPECT_TRUE(track->IsPlaying());
  EXPECT_FLOAT_EQ(track->Source->PlaybackTime(), 0.f);
}

TEST_F(AudioManagerTest, AClipObjectMakesANonLoopingTrackNamedAfterIt) {
  // One second of silence, long enough to be still playing when it is checked.
  auto made = eng::AudioClip::FromSamples("made_track", 22050, 1, std::vector<int16_t>(22050, 0));
  Track track = Audio()->PlayTrack(made);
  ASSERT_TRUE(track);
  EXPECT_EQ(track->Id, "made_track");
  EXPECT_TRUE(track->IsPlaying());
  EXPECT_FALSE(track->Source->Loop());
  EXPECT_EQ(Audio()->GetClip("made_track"), made);
}

TEST_F(AudioManagerTest, StopTrackSilencesItAndKeepsIt) {
  Track track = Audio()->PlayTrack("portal_trail", true);
  Audio()->StopTrack(track);
  EXPECT_FALSE(track->IsPlaying());
  EXPECT_FALSE(track->IsDestroyed());
  EXPECT_EQ(Audio()->Tracks().size(), 1u);
}

TEST_F(AudioManagerTest, RemoveTrackDestroysItsEmitterAndForgetsIt) {
  Track keep = Audio()->PlayTrack("arrow_flight_Space", false);
  Track track = Audio()->PlayTrack("portal_trail", true);
  Audio()->RemoveTrack(track);
  // Read before a frame is stepped: the sound stops within the call, while the emitter itself is
  // only expected to be gone after the next step.
  EXPECT_FALSE(track->IsPlaying()) << "silent at once";
  EXPECT_EQ(Audio()->Tracks(), (std::vector<Track>{keep}));
  eng::Engine::Step(Frame);
  EXPECT_TRUE(track->IsDestroyed());
  // The two standing emitters and the one of the track that was kept.
  EXPECT_EQ(Audio()->Owner().GetComponents<eng::SoundEmitter>().size(), 3u);
}

TEST_F(AudioManagerTest, ATrackWhoseEmitterIsGoneIsToleratedEverywhere) {
  Track track = Audio()->PlayTrack("portal_trail", true);
  // Destroys the emitter without going through the manager, which therefore still lists the track.
  // Each manager call below has to cope with that entry, including OnChangeAudio, which sets the
  // volume of the tracks.
  track->DestroyTrack();
  eng::Engine::Step(Frame);
  ASSERT_TRUE(track->IsDestroyed());
  EXPECT_FALSE(track->IsPlaying());
  Audio()->PlayTrack(track, true, true);
  Audio()->StopTrack(track);
  EXPECT_EQ(Audio()->Tracks().size(), 1u) << "kept until removed";
  Audio()->OnChangeAudio();
  Audio()->RemoveTrack(track);
  EXPECT_TRUE(Audio()->Tracks().empty());
  // And no track at all.
  Audio()->PlayTrack(Track(), true, true);
  // Null tracks must be ignored. Nothing is compared here; the test passes if the calls return.
  Audio()->StopTrack(Track());
  Audio()->RemoveTrack(Track());
}

} // namespace
