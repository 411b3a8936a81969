#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A sound held in memory, ready to play: its name, its length, and the encoded file (WAV or Ogg
// Vorbis) that the mixer decodes when a device is open. The length comes from the file itself, so
// it is known, and timing built on it holds, on a machine with no audio device at all.
class AudioClip {
public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Making clips.
  // A clip from the bytes of a WAV or Ogg Vorbis file, or null with the reason in error.
  static std::shared_ptr<AudioClip> Decode(std::string name, std::vector<uint8_t> bytes, std::string& error);
  // A clip from interleaved 16-bit samples (generated tones, tests).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                const std::vector<int16_t>& samples);

  // What the clip is.
  const std::string& Name() const { return name; }
  // Seconds the clip plays for once.
  float Length() const {
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames) / sampleRate) : 0.f;
  }
  int SampleRate() const { return sampleRate; }
  int Channels() const { return channels; }
  int64_t Frames() const { return frames; }
  // The file bytes, for the mixer.
  const std::vector<uint8_t>& Encoded() const { return encoded; }
  // The clip's 16-bit integer samples inside the file bytes, interleaved; empty for any other
  // encoding. A mixer running at the clip's own rate and channels can play them where they are.
  const uint8_t* Pcm16() const { return pcm16Bytes > 0 ? encoded.data() + pcm16Offset : nullptr; }
  size_t Pcm16Bytes() const { return pcm16Bytes; }

private:
  AudioClip() = default;

  std::string name;
  int sampleRate = 0;
  int channels = 0;
  int64_t frames = 0;
  std::vector<uint8_t> encoded;
  size_t pcm16Offset = 0;
  size_t pcm16Bytes = 0; // 0: the samples are not plain 16-bit integers
};

} // namespace eng
