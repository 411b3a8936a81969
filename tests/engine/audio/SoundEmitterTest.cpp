// Sound emitters: what plays and for how long, by the real-time clock, and the volume fades. Every
// behaviour test runs twice, once through the mixer on SDL's dummy driver and once with no device
// at all, because game logic must see the same emitter either way.

#include "../EngineTestSupport.h"
#include "AudioTestSupport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/core/Loader.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <vector>

using namespace eng;
using audiotest::Tone;

namespace {

// Drives sound emitters with fixed engine steps and checks playing state, playback position and
// volume against the virtual clock, then looks at the mixer behind them. SoundEmitterTest runs
// each case with the device allowed and with it forbidden, and expects the same answers. MixerTest
// keeps the device allowed and counts its voices, and also covers opening, failed opening, output
// format and templates. Engine, Time and AudioDevice are shared static state, so the fixtures
// close the device before and after each test.
constexpr double Frame = 1.0 / 60.0;

// Dummy lets the device open; None forbids it through SetAllowed, leaving the clock as the only
// source of truth.
enum class Output { Dummy, None };

class SoundEmitterTest : public enginetest::EngineTest, public ::testing::WithParamInterface<Output> {
protected:
  // The device is closed before the permission is set, so one left open by an earlier test cannot
  // serve a None run. The permission must be in place before the first Play, which is what opens
  // the device.
  void SetUp() override {
    EngineTest::SetUp();
    Engine::SetHeadless(true);
    AudioDevice::Close();
    AudioDevice::SetAllowed(GetParam() == Output::Dummy);
    emitter = Engine::CreateObject("Speaker")->AddComponent<SoundEmitter>();
  }
  // The permission is static, so it is put back to true; otherwise a None run would silence later
  // tests.
  void TearDown() override {
    EngineTest::TearDown();
    AudioDevice::Close();
    AudioDevice::SetAllowed(true);
  }
  // Steps whole frames of 1/60 s until at least `seconds` of real time have passed.
  static void Run(double seconds) {
    // The 1e-9 absorbs rounding in the summed frame times; without it Run(0.25) could take a 16th
    // frame instead of 15. Using RealNow lets the loop end even when the time scale is 0.
    const double until = Time::RealNow() + seconds - 1e-9;
    while (Time::RealNow() < until)
      Engine::Step(Frame);
  }

  // Owned by the engine through the Speaker object, so it dangles once that object is destroyed.
  SoundEmitter* emitter = nullptr;
};

TEST_P(SoundEmitterTest, AClipPlaysForItsLengthOfRealTime) {
  emitter->SetClip(Tone("half", 0.5));
  emitter->Play();
  EXPECT_TRUE(emitter->IsPlaying());
  Run(0.45);
  EXPECT_TRUE(emitter->IsPlaying());
  Run(0.1);
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_P(SoundEmitterTest, PausingTheGameDoesNotPauseSound) {
  emitter->SetClip(Tone("half", 0.5));
  emitter->Play();
  // Game time stands still from here while real time goes on, so the half-second clip must still
  // end within 0.55 s.
  Time::SetScale(0);
  Run(0.55);
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_P(SoundEmitterTest, PlayRestartsTheClipFromItsBeginning) {
  emitter->SetClip(Tone("half", 0.5));
  emitter->Play();
  Run(0.4);
  // The tolerance of 0.02 is a little more than one frame, 0.0167 s.
  EXPECT_NEAR(emitter->PlaybackTime(), 0.4, 0.02);
  emitter->Play();
  EXPECT_FLOAT_EQ(emitter->PlaybackTime(), 0.f);
  Run(0.4);
  EXPECT_TRUE(emitter->IsPlaying()); // 0.8 s after the first start, 0.4 s into the second pass
  Run(0.15);
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_P(SoundEmitterTest, ALoopPlaysUntilStopped) {
  emitter->SetClip(Tone("half", 0.5));
  emitter->SetLoop(true);
  emitter->Play();
  Run(1.6);
  EXPECT_TRUE(emitter->IsPlaying());
  // 1.6 s is three full passes of 0.5 s plus 0.1 s.
  EXPECT_NEAR(emitter->PlaybackTime(), 0.1, 0.02);
  emitter->Stop();
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_P(SoundEmitterTest, EndingALoopLetsTheCurrentPassFinish) {
  emitter->SetClip(Tone("half", 0.5));
  emitter->SetLoop(true);
  emitter->Play();
  Run(1.2); // 0.2 s into the third pass
  // The third pass ends at 1.5 s, so the emitter must still play at 1.45 s and be silent at 1.55
  // s. Measuring the 0.5 s length from the first start would cut it off at once.
  emitter->SetLoop(false);
  Run(0.25);
  EXPECT_TRUE(emitter->IsPlaying());
  Run(0.1);
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_P(SoundEmitterTest, LoopingAFinishedClipDoesNotRestartIt) {
  emitter->SetClip(Tone("short", 0.2));
  emitter->Play();
  Run(0.3);
  // The clip ended at 0.2 s; the loop flag affects a pass under way, and a new one needs Play.
  emitter->SetLoop(true);
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_P(SoundEmitterTest, OneShotsOverlapAndStopStopsThemAll) {
  emitter->PlayOneShot(Tone("a", 0.5));
  Run(0.25);
  emitter->PlayOneShot(Tone("b", 1.0));
  // This reaches 1.15 s, and the next run 1.3 s, just past the end of the second shot.
  Run(0.9); // the first ended at 0.5, the second runs to 1.25
  EXPECT_TRUE(emitter->IsPlaying());
  Run(0.15);
  EXPECT_FALSE(emitter->IsPlaying());

  emitter->PlayOneShot(Tone("c", 1.0));
  emitter->Stop();
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_P(SoundEmitterTest, AOneShotLeavesTheClipAlone) {
  emitter->SetClip(Tone("music", 2.0));
  emitter->PlayOneShot(Tone("pop", 0.2));
  // IsPlaying counts one-shots too, while PlaybackTime speaks only for the emitter's own clip.
  EXPECT_TRUE(emitter->IsPlaying());
  EXPECT_FLOAT_EQ(emitter->PlaybackTime(), 0.f); // the clip itself was never started
  Run(0.3);
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_P(SoundEmitterTest, ChangingTheClipStopsTheOldOne) {
  emitter->SetClip(Tone("first", 2.0));
  emitter->Play();
  // Setting a clip stops the old one but does not start the new one, hence the second Play.
  emitter->SetClip(Tone("second", 2.0));
  EXPECT_FALSE(emitter->IsPlaying());
  emitter->Play();
  EXPECT_TRUE(emitter->IsPlaying());
  EXPECT_EQ(emitter->Clip()->Name(), "second");
}

TEST_P(SoundEmitterTest, ADisabledEmitterIsSilent) {
  emitter->SetClip(Tone("long", 2.0));
  emitter->Play();
  emitter->SetEnabled(false);
  EXPECT_FALSE(emitter->IsPlaying());
  // Starts are ignored while the emitter is disabled, for the clip and for one-shots alike.
  emitter->Play();
  emitter->PlayOneShot(Tone("pop", 0.2));
  EXPECT_FALSE(emitter->IsPlaying());
}

TEST_P(SoundEmitterTest, NothingToPlayIsNotAnError) {
  emitter->Play();
  emitter->PlayOneShot(nullptr);
  EXPECT_FALSE(emitter->IsPlaying());
  // Zero seconds gives a clip with no samples, not a null one.
  emitter->SetClip(Tone("silence", 0.0));
  emitter->SetLoop(true);
  emitter->Play();
  EXPECT_FALSE(emitter->IsPlaying()); // an empty clip cannot loop for ever
}

TEST_P(SoundEmitterTest, VolumeStaysBetweenSilenceAndFull) {
  emitter->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(emitter->Volume(), 1.f);
  emitter->SetVolume(-0.5f);
  EXPECT_FLOAT_EQ(emitter->Volume(), 0.f);
}

TEST_P(SoundEmitterTest, AFadeMovesTheVolumeLinearlyAndCompletesOnce) {
  int completed = 0;
  emitter->FadeVolume(0.f, 0.5f, [&] { ++completed; });
  EXPECT_TRUE(emitter->IsFading());
  Run(0.25);
  // The fade goes from 1 to 0 in 0.5 s, so halfway it is at 0.5. One frame moves it by about
  // 0.033, which the tolerance just covers.
  EXPECT_NEAR(emitter->Volume(), 0.5f, 0.04f);
  EXPECT_EQ(completed, 0);
  Run(0.3);
  EXPECT_FLOAT_EQ(emitter->Volume(), 0.f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(emitter->IsFading());
  // Keeps stepping after the end to show that the callback does not fire again.
  Run(0.5);
  EXPECT_EQ(completed, 1);
}

TEST_P(SoundEmitterTest, FadesCountTheClockTheyWereGiven) {
  Time::SetScale(0);
  auto other = Engine::CreateObject("Other")->AddComponent<SoundEmitter>();
  // Without a clock argument a fade counts game time, so it waits while the scale is 0 and needs
  // its full 0.5 s afterwards.
  emitter->FadeVolume(0.f, 0.5f);
  other->FadeVolume(0.f, 0.5f, {}, AudioClock::Real);
  Run(1.0);
  EXPECT_FLOAT_EQ(emitter->Volume(), 1.f); // game time stood still
  EXPECT_FLOAT_EQ(other->Volume(), 0.f);
  Time::SetScale(1);
  Run(0.6);
  EXPECT_FLOAT_EQ(emitter->Volume(), 0.f);
}

TEST_P(SoundEmitterTest, AZeroLengthFadeArrivesAtTheNextStep) {
  bool completed = false;
  emitter->FadeVolume(0.25f, 0.f, [&] { completed = true; });
  // Even a fade of no length never completes inside FadeVolume itself, so callers can finish their
  // own work before the callback runs.
  EXPECT_FALSE(completed);
  Engine::Step(Frame);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(emitter->Volume(), 0.25f);
}

TEST_P(SoundEmitterTest, ANewFadeReplacesTheOldOneWithoutCompletingIt) {
  bool firstCompleted = false;
  const VolumeFade::Id first = emitter->FadeVolume(0.f, 1.f, [&] { firstCompleted = true; });
  Run(0.5);
  const VolumeFade::Id second = emitter->FadeVolume(1.f, 0.5f);
  emitter->StopFade(first); // stale: must not stop the second
  EXPECT_TRUE(emitter->IsFading());
  // Runs to 1.7 s, well past the 1.0 s at which the first fade would have completed, so a late
  // callback would be caught.
  Run(1.2);
  EXPECT_FALSE(firstCompleted);
  EXPECT_FLOAT_EQ(emitter->Volume(), 1.f);
  EXPECT_NE(first, second);
}

TEST_P(SoundEmitterTest, AStoppedFadeLeavesTheVolumeWhereItWas) {
  bool completed = false;
  emitter->FadeVolume(0.f, 1.f, [&] { completed = true; });
  Run(0.5);
  // Without an id this stops whichever fade is current. The volume is near 0.5 by now, halfway
  // from 1 to 0.
  emitter->StopFade();
  const float held = emitter->Volume();
  Run(1.0);
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(emitter->Volume(), held);
  EXPECT_GT(held, 0.3f);
  EXPECT_LT(held, 0.7f);
}

TEST_P(SoundEmitterTest, AFadeCanStartTheNextFadeWhenItCompletes) {
  // The finished fade must be released before its callback runs, or clearing it afterwards would
  // wipe out the one just started. The second fade lasts from about 0.2 s to 0.4 s, so it is
  // active at 0.25 s and over at 0.5 s.
  emitter->FadeVolume(0.f, 0.2f, [this] { emitter->FadeVolume(0.6f, 0.2f); });
  Run(0.25);
  EXPECT_TRUE(emitter->IsFading());
  Run(0.25);
  EXPECT_FALSE(emitter->IsFading());
  EXPECT_FLOAT_EQ(emitter->Volume(), 0.6f);
}

TEST_P(SoundEmitterTest, DestroyingTheObjectSilencesIt) {
  emitter->SetClip(Tone("long", 2.0));
  emitter->SetLoop(true);
  emitter->Play();
  // A Ref turns false when its object dies, which a raw pointer cannot show.
  Ref<SoundEmitter> handle(emitter);
  Engine::Destroy(&emitter->Owner());
  // Destroy is deferred to the end of the frame, so a step is needed before the checks.
  Engine::Step(Frame);
  EXPECT_FALSE(handle);
  EXPECT_EQ(AudioDevice::SoundingCount(), 0);
}

TEST_P(SoundEmitterTest, OnlyEmittersWithSomethingToDoAreSteppedEachFrame) {
  const auto clip = Tone("long", 5.0);
  std::vector<SoundEmitter*> idle;
  // Each emitter plays and stops first, so it has been busy once and must have left the stepped
  // set again, not merely never joined it.
  for (int i = 0; i < 1000; ++i) {
    SoundEmitter* quiet = Engine::CreateObject("Quiet")->AddComponent<SoundEmitter>();
    quiet->SetClip(clip);
    quiet->Play();
    quiet->Stop();
    idle.push_back(quiet);
  }
  SoundEmitter* ended = Engine::CreateObject("Ended")->AddComponent<SoundEmitter>();
  ended->SetClip(Tone("short", 0.1));
  ended->Play();
  ended->FadeVolume(0.5f, 0.05f);
  // Both the 0.1 s clip and the 0.05 s fade are over by now.
  Run(0.2);
  EXPECT_EQ(SoundEmitter::SteppedCount(), 0u) << "stopped, finished and faded emitters cost nothing";

  SoundEmitter* looping = idle[0];
  looping->SetLoop(true);
  looping->Play();
  idle[1]->PlayOneShot(Tone("shot", 0.5));
  idle[2]->FadeVolume(0.f, 1.f);
  Run(0.1);
  // One emitter for each reason to be stepped: a loop, a one-shot and a fade. The other idle ones
  // and the fixture's own emitter add nothing.
  EXPECT_EQ(SoundEmitter::SteppedCount(), 3u);
  EXPECT_NEAR(idle[2]->Volume(), 0.9f, 0.03f);
}

TEST_P(SoundEmitterTest, AnEmitterThatFellIdleIsSteppedAgainOnceStarted) {
  emitter->SetClip(Tone("short", 0.1));
  emitter->Play();
  Run(0.2);
  ASSERT_FALSE(emitter->IsPlaying());
  ASSERT_EQ(SoundEmitter::SteppedCount(), 0u);
  int completed = 0;
  // A fade and a clip start together on an idle emitter, which must rejoin the stepped set and
  // stay until the later of them ends. Both last 0.1 s, so everything is over by 0.25 s.
  emitter->FadeVolume(0.2f, 0.1f, [&completed] { ++completed; });
  emitter->Play();
  Run(0.15);
  EXPECT_FLOAT_EQ(emitter->Volume(), 0.2f);
  EXPECT_EQ(completed, 1);
  Run(0.1);
  EXPECT_FALSE(emitter->IsPlaying()) << "the second pass ended by the clock as the first did";
  EXPECT_EQ(SoundEmitter::SteppedCount(), 0u);
}

TEST_P(SoundEmitterTest, ADestroyedBusyEmitterLeavesTheFrame) {
  emitter->SetClip(Tone("long", 5.0));
  emitter->SetLoop(true);
  emitter->Play();
  Run(0.05);
  ASSERT_EQ(SoundEmitter::SteppedCount(), 1u);
  // The looping clip would keep this emitter busy for ever, so only its destruction can take it
  // out of the stepped set. An entry left behind would point at a dead object.
  Engine::Destroy(&emitter->Owner());
  Run(0.05);
  EXPECT_EQ(SoundEmitter::SteppedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Outputs, SoundEmitterTest, ::testing::Values(Output::Dummy, Output::None),
                         [](const auto& info) { return info.param == Output::Dummy ? "Dummy" : "NoDevice"; });

// What only the mixer path can show: the device opens on the dummy driver and follows the clock.
class MixerTest : public enginetest::EngineTest {
protected:
  // The device starts closed, so each test sees its own first opening. There is no shared emitter;
  // tests create theirs.
  void SetUp() override {
    EngineTest::SetUp();
    Engine::SetHeadless(true);
    AudioDevice::Close();
    AudioDevice::SetAllowed(true);
  }
  void TearDown() override {
    EngineTest::TearDown();
    AudioDevice::Close();
  }
};

TEST_F(MixerTest, HeadlessRunsOpenTheDummyDriver) {
  auto* emitter = Engine::CreateObject("Speaker")->AddComponent<SoundEmitter>();
  emitter->SetClip(Tone("tone", 1.0));
  emitter->Play();
  // No test code opened the device: Play did.
  ASSERT_TRUE(AudioDevice::IsOpen());
  EXPECT_EQ(AudioDevice::DriverName(), "dummy");
  EXPECT_EQ(AudioDevice::SoundingCount(), 1);
}

TEST_F(MixerTest, TheMixerStopsWhenTheClockSaysTheClipEnded) {
  // The virtual clock runs far ahead of the wall clock here, so the mixer would still be playing
  // if it were left to itself.
  auto* emitter = Engine::CreateObject("Speaker")->AddComponent<SoundEmitter>();
  auto clip = Tone("tone", 1.0);
  emitter->SetClip(clip);
  emitter->Play();
  emitter->PlayOneShot(clip);
  // Voices are counted, not clips, so the same clip started twice gives 2.
  EXPECT_EQ(AudioDevice::SoundingCount(), 2);
  // 70 frames are about 1.17 s of virtual time, enough to end a 1 s clip.
  enginetest::StepFrames(70, Frame);
  EXPECT_EQ(AudioDevice::SoundingCount(), 0);
}

TEST_F(MixerTest, ALoopTurnedOnMidPassKeepsSounding) {
  auto* emitter = Engine::CreateObject("Speaker")->AddComponent<SoundEmitter>();
  emitter->SetClip(Tone("blip", 0.05));
  emitter->Play();
  // The voice already sounding was started to play once. The wait below steps no frames, so the
  // virtual clock stands still and the emitter is still in mid-pass when the voice runs out.
  emitter->SetLoop(true);
  // The once-only voice ends on the mixer within a few wall-clock frames; the emitter restarts it
  // looping.
  for (int i = 0; i < 50 && AudioDevice::SoundingCount() > 0; ++i)
    SDL_Delay(10);
  ASSERT_EQ(AudioDevice::SoundingCount(), 0) << "the dummy driver did not play the clip out";
  // This step finds the voice gone while the emitter is looping, and starts a new one.
  Engine::Step(Frame);
  EXPECT_TRUE(emitter->IsPlaying());
  EXPECT_EQ(AudioDevice::SoundingCount(), 1);
}

TEST_F(MixerTest, AFailedOpenIsNotRetriedUntilTheDeviceIsClosed) {
  // A windowed run asks SDL for its configured driver; make that one that cannot exist.
  Engine::SetHeadless(false);
  // The override priority wins over an audio driver set in the environment, so the failure does
  // not depend on the machine.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  auto* emitter = Engine::CreateObject("Speaker")->AddComponent<SoundEmitter>();
  emitter->SetClip(Tone("tone", 1.0));
  emitter->Play();
  EXPECT_FALSE(AudioDevice::IsOpen());
  // The emitter keeps its own time by the clock, so a device that failed to open changes nothing
  // for game logic.
  EXPECT_TRUE(emitter->IsPlaying());
  // A working driver now would be found only by a fresh attempt.
  Engine::SetHeadless(true);
  emitter->Play();
  EXPECT_FALSE(AudioDevice::IsOpen());
  // Closing also clears the remembered failure, so the next Play tries again.
  AudioDevice::Close();
  emitter->Play();
  EXPECT_TRUE(AudioDevice::IsOpen());
}

TEST_F(MixerTest, ForgettingAClipStopsItsVoices) {
  auto* emitter = Engine::CreateObject("Speaker")->AddComponent<SoundEmitter>();
  {
    auto clip = Tone("tone", 5.0);
    emitter->PlayOneShot(clip);
    EXPECT_EQ(AudioDevice::SoundingCount(), 1);
    // The emitter was not told to stop and the clip has nearly 5 s left, so only Forget can end
    // the voice. It acts at once, with no step between.
    AudioDevice::Forget(*clip);
  }
  EXPECT_EQ(AudioDevice::SoundingCount(), 0);
}

// An emitter authored in a template takes its clip from the resource folder.
TEST_F(MixerTest, ATemplateEmitterLoadsItsClipAndPlaysOnAwake) {
  enginetest::TempFolder folder;
  // An encoded tone is a complete WAV file, so it can be written to disk as it is.
  const auto wav = Tone("x", 0.5)->Encoded();
  folder.Write("Sounds/hum.wav", std::string(wav.begin(), wav.end()));
  folder.Write("Speaker.json", R"({"name": "Speaker", "components": [
      {"type": "SoundEmitter", "clip": "Sounds/hum", "volume": 0.5, "loop": true, "playOnAwake": true}]})");
  // The root must be set before Instantiate, which resolves both the template and the clip path in
  // it.
  Resources::SetRoot(folder.Path());
  GameObject* speaker = Loader::Instantiate("Speaker");
  ASSERT_TRUE(speaker);
  auto* emitter = speaker->GetComponent<SoundEmitter>();
  ASSERT_TRUE(emitter);
  ASSERT_TRUE(emitter->Clip());
  EXPECT_EQ(emitter->Clip()->Name(), "hum");
  EXPECT_FLOAT_EQ(emitter->Volume(), 0.5f);
  // 60 frames are 1 s, twice the clip's length, so it can still be playing only because the loop
  // flag was read from the template.
  enginetest::StepFrames(60, Frame);
  EXPECT_TRUE(emitter->IsPlaying());
}

} // namespace

// Headless nothing reaches a speaker, so the mixer runs at the game's clip format (22.05 kHz mono)
// and keeps no converted copies; a window still gets full-rate stereo.
TEST_F(MixerTest, TheOutputFormatFollowsWhetherAnyoneListens) {
  struct Case {
    bool headless;
    int rate;
    int channels;
  };
  for (const Case& c : {Case{true, 22050, 1}, Case{false, 44100, 2}}) {
    SCOPED_TRACE(c.headless ? "headless" : "windowed");
    // An open device keeps its format, so it is closed before each case.
    AudioDevice::Close();
    Engine::SetHeadless(c.headless);
    // Lets the windowed case open without real sound hardware.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(AudioDevice::Open());
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when the device is not open, and reports the format actually
    // obtained.
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    EXPECT_EQ(rate, c.rate);
    EXPECT_EQ(channels, c.channels);
  }
  // Leaves the engine headless again, since the last case ran as a window.
  Engine::SetHeadless(true);
}

// Clips in another format than the mixer's are converted as before and sound all the same.
TEST_F(MixerTest, ClipsOfEveryFormatSoundHeadless) {
  auto* emitter = Engine::CreateObject("Speaker")->AddComponent<SoundEmitter>();
  // Samples are interleaved, so 44100 * 2 values make one second of stereo.
  const std::vector<int16_t> stereo(44100 * 2, 1000);
  emitter->PlayOneShot(AudioClip::FromSamples("stereo", 44100, 2, stereo));
  emitter->PlayOneShot(Tone("mono", 1.0));
  EXPECT_EQ(AudioDevice::SoundingCount(), 2);
  auto clip = Tone("kept", 1.0);
  ASSERT_NE(clip->Pcm16(), nullptr);
  // One mono 16-bit frame is 2 bytes.
  EXPECT_EQ(clip->Pcm16Bytes(), static_cast<size_t>(clip->Frames()) * 2);
  // The pointer lies inside the encoded file, so the samples are not held twice. The header is 12
  // bytes of RIFF, 24 of format chunk and 8 of data chunk header.
  EXPECT_EQ(clip->Pcm16(), clip->Encoded().data() + 44) << "the samples follow the 44-byte header";
}
