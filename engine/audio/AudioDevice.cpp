#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace eng {

namespace {

// Enough for a music track, several long tracks and a burst of overlapping effects.
constexpr int ChannelCount = 32;
constexpr int OutputRate = 44100;
// Headless, nothing reaches a speaker: the dummy driver mixes at the clips' own format (every clip
// is 22.05 kHz mono), so the mixer keeps each clip as it is instead of a copy four times larger.
constexpr int SilentRate = 22050;
constexpr int SilentChannels = 1;
constexpr int OutputBufferFrames = 1024;

struct DeviceState {
  bool allowed = true;
  bool tried = false; // an open was attempted since the last close; a failure is not retried
  bool open = false;
  std::string driver;
  // The mixer's decoded copy of each clip; null for a clip the mixer could not decode.
  std::map<const AudioClip*, Mix_Chunk*> chunks;
  std::vector<uint64_t> channelSerial = std::vector<uint64_t>(ChannelCount, 0);
  std::vector<Mix_Chunk*> channelChunk = std::vector<Mix_Chunk*>(ChannelCount, nullptr);
  uint64_t nextSerial = 1;
  // The mixer's output format while open.
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
};

DeviceState& State() {
  static DeviceState* state = new DeviceState; // never freed: clips may be released after statics die
  return *state;
}

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

bool Owns(const DeviceState& state, AudioDevice::Voice voice) {
  return state.open && voice.channel >= 0 && voice.channel < ChannelCount &&
         state.channelSerial[static_cast<size_t>(voice.channel)] == voice.serial;
}

Mix_Chunk* ChunkFor(DeviceState& state, const AudioClip& clip) {
  if (auto found = state.chunks.find(&clip); found != state.chunks.end())
    return found->second;
  const std::vector<uint8_t>& bytes = clip.Encoded();
  Mix_Chunk* chunk = nullptr;
  if (state.rate == clip.SampleRate() && state.channels == clip.Channels() && state.format == AUDIO_S16LSB &&
      clip.Pcm16() && clip.Pcm16Bytes() > 0)
    // The mixer's own format: it plays the samples inside the clip's bytes, which outlive the chunk
    // (a clip forgets its chunk before its bytes go), rather than a converted copy of them.
    chunk = Mix_QuickLoad_RAW(const_cast<uint8_t*>(clip.Pcm16()), static_cast<Uint32>(clip.Pcm16Bytes()));
  else if (!bytes.empty())
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk)
    Log::Error("sound {} cannot be decoded by the mixer: {}", clip.Name(), Mix_GetError());
  state.chunks.emplace(&clip, chunk);
  return chunk;
}

} // namespace

bool AudioDevice::Open() {
  DeviceState& state = State();
  if (state.open)
    return true;
  if (state.tried || !state.allowed)
    return false;
  state.tried = true;
  // Headless runs make no sound but still go through the mixer, so its paths are exercised.
  if (Engine::Headless())
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("no audio device ({}); sounds play silently", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  const bool silent = Engine::Headless();
  if (Mix_OpenAudio(silent ? SilentRate : OutputRate, AUDIO_S16SYS, silent ? SilentChannels : 2,
                    OutputBufferFrames) != 0) {
    Log::Info("no audio device ({}); sounds play silently", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(ChannelCount);
  Mix_QuerySpec(&state.rate, &state.format, &state.channels);
  state.open = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  state.driver = driver ? driver : "";
  Log::Debug("audio device open on the {} driver", state.driver);
  return true;
}

bool AudioDevice::IsOpen() { return State().open; }

const std::string& AudioDevice::DriverName() { return State().driver; }

void AudioDevice::Close() {
  DeviceState& state = State();
  state.tried = false;
  if (!state.open)
    return;
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : state.chunks)
    if (chunk)
      Mix_FreeChunk(chunk);
  state.chunks.clear();
  std::fill(state.channelSerial.begin(), state.channelSerial.end(), 0);
  std::fill(state.channelChunk.begin(), state.channelChunk.end(), nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state.open = false;
  state.driver.clear();
}

void AudioDevice::SetAllowed(bool allowed) {
  State().allowed = allowed;
  if (!allowed)
    Close();
}

bool AudioDevice::Allowed() { return State().allowed; }

AudioDevice::Voice AudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
  if (!Open())
    return {};
  DeviceState& state = State();
  Mix_Chunk* chunk = ChunkFor(state, clip);
  if (!chunk)
    return {};
  // Pick the channel first so its volume is right before the first sample is mixed.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= ChannelCount)
    return {};
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
    return {};
  const uint64_t serial = state.nextSerial++;
  state.channelSerial[static_cast<size_t>(channel)] = serial;
  state.channelChunk[static_cast<size_t>(channel)] = chunk;
  return {channel, serial};
}

void AudioDevice::SetVolume(Voice voice, float volume) {
  if (Owns(State(), voice))
    Mix_Volume(voice.channel, MixerVolume(volume));
}

void AudioDevice::Stop(Voice voice) {
  DeviceState& state = State();
  if (!Owns(state, voice))
    return;
  Mix_HaltChannel(voice.channel);
  state.channelSerial[static_cast<size_t>(voice.channel)] = 0;
  state.channelChunk[static_cast<size_t>(voice.channel)] = nullptr;
}

void AudioDevice::StopAfter(Voice voice, float seconds) {
  if (Owns(State(), voice))
    Mix_ExpireChannel(voice.channel, std::max(1, static_cast<int>(std::lround(seconds * 1000.f))));
}

void AudioDevice::KeepPlaying(Voice voice) {
  if (Owns(State(), voice))
    Mix_ExpireChannel(voice.channel, -1);
}

bool AudioDevice::IsSounding(Voice voice) { return Owns(State(), voice) && Mix_Playing(voice.channel) != 0; }

int AudioDevice::SoundingCount() { return State().open ? Mix_Playing(-1) : 0; }

void AudioDevice::Forget(const AudioClip& clip) {
  DeviceState& state = State();
  auto found = state.chunks.find(&clip);
  if (found == state.chunks.end())
    return;
  Mix_Chunk* chunk = found->second;
  state.chunks.erase(found);
  if (!chunk)
    return;
  for (int channel = 0; channel < ChannelCount; ++channel)
    if (state.channelChunk[static_cast<size_t>(channel)] == chunk) {
      Mix_HaltChannel(channel);
      state.channelSerial[static_cast<size_t>(channel)] = 0;
      state.channelChunk[static_cast<size_t>(channel)] = nullptr;
    }
  Mix_FreeChunk(chunk);
}

} // namespace eng
