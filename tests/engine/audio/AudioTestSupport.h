#pragma once

// Pieces shared by the audio tests: clips of an exact length, and WAV files with any header.

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace audiotest {

// A mono 16-bit clip of a sine tone lasting exactly `seconds` at 22050 Hz.
inline std::shared_ptr<eng::AudioClip> Tone(const std::string& name, double seconds) {
  constexpr int rate = 22050;
  std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
  return eng::AudioClip::FromSamples(name, rate, 1, samples);
}

// Builds a WAV file chunk by chunk, so a test can write the header it needs, broken ones included.
class WavBuilder {
public:
  WavBuilder& Riff(const char* riff = "RIFF", const char* wave = "WAVE") {
    Tag(riff);
    sizeAt = bytes.size();
    U32(0);
    Tag(wave);
    return *this;
  }
  // A "fmt " chunk; blockAlign 0 means the consistent value.
  WavBuilder& Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign = 0) {
    if (blockAlign == 0)
      blockAlign = static_cast<uint16_t>(channels * bits / 8);
    Tag("fmt ");
    U32(16);
    U16(tag);
    U16(channels);
    U32(rate);
    U32(rate * blockAlign);
    U16(blockAlign);
    U16(bits);
    return *this;
  }
  // The extensible format chunk, with the real format in its sub-format id.
  WavBuilder& ExtensibleFormat(uint16_t subFormat, uint16_t channels, uint32_t rate, uint16_t bits) {
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    Tag("fmt ");
    U32(40);
    U16(0xFFFE);
    U16(channels);
    U32(rate);
    U32(rate * blockAlign);
    U16(blockAlign);
    U16(bits);
    U16(22);   // extension size
    U16(bits); // valid bits
    U32(0);    // channel mask
    U16(subFormat);
    for (int i = 0; i < 14; ++i)
      bytes.push_back(0);
    return *this;
  }
  // Any other chunk, padded to an even length as the format asks.
  WavBuilder& Chunk(const char* tag, uint32_t size) {
    Tag(tag);
    U32(size);
    bytes.insert(bytes.end(), size + (size & 1u), 0x55);
    return *this;
  }
  // A data chunk that claims `declared` bytes and holds `present` of them.
  WavBuilder& Data(uint32_t declared, uint32_t present) {
    Tag("data");
    U32(declared);
    bytes.insert(bytes.end(), present, 0);
    return *this;
  }
  WavBuilder& Data(uint32_t size) { return Data(size, size); }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out = bytes;
    if (out.size() >= sizeAt + 4) {
      const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
      std::memcpy(out.data() + sizeAt, &riffSize, 4); // little-endian hosts only, like the game
    }
    return out;
  }

private:
  void Tag(const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }
  void U16(uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
  }
  void U32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
  }

  std::vector<uint8_t> bytes;
  size_t sizeAt = 0;
};

} // namespace audiotest
