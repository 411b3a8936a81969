/*
 * Builds a clip from a sound file's bytes by reading its rate, channels and length while the
 * samples stay encoded. Bytes starting with the Ogg tag go to stb_vorbis, all others to WavFile.
 * Generated samples take the same path, wrapped as a WAV first.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavFile.h"

#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace eng {

namespace {

bool LooksLikeOgg(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

} // namespace

// Runs before the members are destroyed, so the device halts and frees its chunk while encoded,
// which the chunk may point into, still exists.
AudioClip::~AudioClip() { AudioDevice::Forget(*this); }

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::vector<uint8_t> bytes,
                                             std::string& error) {
  error.clear();
  std::shared_ptr<AudioClip> clip(new AudioClip);
  clip->name = std::move(name);
  if (LooksLikeOgg(bytes)) {
    int failure = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr);
    if (!vorbis) {
      error = "not a readable Ogg Vorbis stream (error " + std::to_string(failure) + ")";
      return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    clip->sampleRate = static_cast<int>(info.sample_rate);
    clip->channels = info.channels;
    clip->frames = stb_vorbis_stream_length_in_samples(vorbis);
    stb_vorbis_close(vorbis);
    if (clip->sampleRate < 1 || clip->channels < 1) {
      error = "Ogg Vorbis stream without a sample rate";
      return nullptr;
    }
  } else {
    auto format = WavFile::Read(bytes, error);
    if (!format)
      return nullptr;
    clip->sampleRate = format->sampleRate;
    clip->channels = format->channels;
    clip->frames = format->frames;
    // Only this layout can be played in place: 100 stereo frames give 100 * 2 * 2 = 400 bytes.
    if (!format->floating && format->bitsPerSample == 16) {
      clip->pcm16Offset = format->dataOffset;
      clip->pcm16Bytes = static_cast<size_t>(format->frames) * static_cast<size_t>(format->channels) * 2;
    }
  }
  clip->encoded = std::move(bytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  const std::vector<int16_t>& samples) {
  std::string error;
  // Null when the WAV reader refuses the header, as with 9 channels; the reason is dropped.
  return Decode(std::move(name), WavFile::Write16(sampleRate, channels, samples), error);
}

} // namespace eng
