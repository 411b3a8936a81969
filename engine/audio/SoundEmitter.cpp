#include "engine/audio/SoundEmitter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(SoundEmitter);

namespace {

// The emitters with something to do this frame: playing, sounding a one-shot or fading. Idle ones
// are left out, so a scene that keeps many stopped emitters (a track per sound) pays nothing for
// them; handles of destroyed ones read empty and are dropped on the next pass.
std::vector<Ref<SoundEmitter>>& SteppedEmitters() {
  static auto* emitters = new std::vector<Ref<SoundEmitter>>;
  return *emitters;
}

VolumeFade::Id NextFadeId() {
  static VolumeFade::Id next = 1;
  return next++;
}

double Now(AudioClock clock) { return clock == AudioClock::Game ? Time::Now() : Time::RealNow(); }

} // namespace

// Fades are a kind of tween, so they step where tweens do: after Update and the routines.
const bool SoundEmitter::systemRegistered = Engine::AddSystem(FrameStage::Tweens, &SoundEmitter::StepAll);

void SoundEmitter::Reflect(Fields& fields) {
  fields.Field("clip", clipPath);
  fields.Field("volume", volume);
  fields.Field("loop", loop);
  fields.Field("playOnAwake", playOnAwake);
}

void SoundEmitter::Awake() {
  volume = std::clamp(volume, 0.f, 1.f);
  if (!clipPath.Empty()) {
    clip = ClipCache::Load(clipPath.path);
    if (!clip)
      Log::Error("{}: SoundEmitter.clip: no sound \"{}\"", Owner().Name(), clipPath.path);
  }
}

void SoundEmitter::OnEnable() {
  if (playOnAwake)
    Play();
}

// A disabled emitter is silent, as is one whose object was deactivated.
void SoundEmitter::OnDisable() { Stop(); }

void SoundEmitter::OnDestroy() {
  Stop();
  fade = {};
}

void SoundEmitter::SetClip(std::shared_ptr<AudioClip> value) {
  if (value == clip)
    return;
  AudioDevice::Stop(voice);
  voice = {};
  playing = false;
  clip = std::move(value);
}

void SoundEmitter::SetVolume(float value) {
  volume = std::clamp(value, 0.f, 1.f);
  AudioDevice::SetVolume(voice, volume);
  for (const OneShot& shot : oneShots)
    AudioDevice::SetVolume(shot.voice, volume * shot.volumeScale);
}

void SoundEmitter::SetLoop(bool value) {
  const double now = Time::RealNow();
  Settle(now);
  if (value == loop)
    return;
  loop = value;
  if (!playing || !clip)
    return;
  const double length = clip->Length();
  if (!loop) {
    // The pass under way is the last one: count from its beginning.
    const double passes = std::floor((now - playStart) / length);
    playStart += passes * length;
    if (voiceLoops)
      AudioDevice::StopAfter(voice, static_cast<float>(length - (now - playStart)));
  } else if (voiceLoops) {
    AudioDevice::KeepPlaying(voice);
  }
  // A voice started once is restarted looping by SyncMixer when it ends.
}

void SoundEmitter::Play() {
  if (!clip || !IsActiveAndEnabled())
    return;
  AudioDevice::Stop(voice);
  playing = true;
  playStart = Time::RealNow();
  voice = AudioDevice::Play(*clip, loop, volume);
  voiceLoops = loop;
  MarkStepped();
}

void SoundEmitter::Stop() {
  playing = false;
  AudioDevice::Stop(voice);
  voice = {};
  for (const OneShot& shot : oneShots)
    AudioDevice::Stop(shot.voice);
  oneShots.clear();
}

void SoundEmitter::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !IsActiveAndEnabled())
    return;
  const float scale = std::max(0.f, volumeScale);
  AudioDevice::Voice shotVoice = AudioDevice::Play(*oneShot, false, volume * scale);
  oneShots.push_back({std::move(oneShot), Time::RealNow(), scale, shotVoice});
  MarkStepped();
}

bool SoundEmitter::ClipPlaying(double now) const {
  if (!playing || !clip || clip->Length() <= 0)
    return false;
  return loop || now - playStart < clip->Length();
}

bool SoundEmitter::IsPlaying() const {
  const double now = Time::RealNow();
  if (ClipPlaying(now))
    return true;
  return std::any_of(oneShots.begin(), oneShots.end(),
                     [now](const OneShot& shot) { return now - shot.start < shot.clip->Length(); });
}

float SoundEmitter::PlaybackTime() const {
  const double now = Time::RealNow();
  if (!ClipPlaying(now))
    return 0;
  return static_cast<float>(std::fmod(now - playStart, static_cast<double>(clip->Length())));
}

VolumeFade::Id SoundEmitter::FadeVolume(float target, float seconds, std::function<void()> onComplete,
                                        AudioClock clock) {
  fade = VolumeFade{};
  fade.id = NextFadeId();
  fade.from = volume;
  fade.to = std::clamp(target, 0.f, 1.f);
  fade.start = Now(clock);
  fade.seconds = seconds;
  fade.clock = clock;
  fade.onComplete = std::move(onComplete);
  MarkStepped();
  return fade.id;
}

void SoundEmitter::StopFade() { fade = {}; }

void SoundEmitter::StopFade(VolumeFade::Id id) {
  if (id != 0 && fade.id == id)
    fade = {};
}

void SoundEmitter::Settle(double now) {
  if (playing && !ClipPlaying(now)) {
    playing = false;
    AudioDevice::Stop(voice);
    voice = {};
  }
}

void SoundEmitter::StepFade() {
  if (fade.id == 0)
    return;
  const double now = Now(fade.clock);
  SetVolume(fade.ValueAt(now));
  if (!fade.Arrived(now))
    return;
  // Cleared before the callback runs, so a fade the callback starts is kept.
  std::function<void()> done = std::move(fade.onComplete);
  fade = {};
  if (done)
    done();
}

void SoundEmitter::SyncMixer() {
  const double now = Time::RealNow();
  Settle(now);
  if (playing && loop && AudioDevice::IsOpen() && !AudioDevice::IsSounding(voice)) {
    voice = AudioDevice::Play(*clip, true, volume);
    voiceLoops = true;
  }
  std::erase_if(oneShots, [now](const OneShot& shot) {
    if (now - shot.start < shot.clip->Length())
      return false;
    AudioDevice::Stop(shot.voice);
    return true;
  });
}

void SoundEmitter::MarkStepped() {
  if (stepped)
    return;
  stepped = true;
  SteppedEmitters().emplace_back(this);
}

std::size_t SoundEmitter::SteppedCount() {
  auto& list = SteppedEmitters();
  return static_cast<std::size_t>(std::count_if(
      list.begin(), list.end(), [](const Ref<SoundEmitter>& emitter) { return bool(emitter); }));
}

void SoundEmitter::StepAll() {
  auto& list = SteppedEmitters();
  // A fade's callback may start emitters, which join the list; walk the ones entered now.
  const std::vector<Ref<SoundEmitter>> emitters = list;
  for (const Ref<SoundEmitter>& emitter : emitters) {
    if (SoundEmitter* alive = emitter.Get()) {
      alive->StepFade();
      if (emitter)
        alive->SyncMixer();
    }
  }
  // Dropped after the pass, so an emitter that ends this frame was still settled by it; one that
  // is started again later enters the list anew.
  std::erase_if(list, [](const Ref<SoundEmitter>& emitter) {
    SoundEmitter* alive = emitter.Get();
    if (alive && !alive->Idle())
      return false;
    if (alive)
      alive->stepped = false;
    return true;
  });
}

} // namespace eng
