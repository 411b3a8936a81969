#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The RIFF WAVE container the game's sounds are stored in: reading what a file holds (format and
// how many sample frames) and writing 16-bit PCM. The samples themselves are decoded by the mixer.
class WavFile {
public:
  // What a file's header says about its samples.
  struct Format {
    int sampleRate = 0;    // frames per second
    int channels = 0;      // interleaved samples per frame
    int bitsPerSample = 0; // 8, 16, 24 or 32 (integer PCM) or 32, 64 (float)
    int64_t frames = 0;    // sample frames actually present, even when the header claims more
    bool floating = false; // float samples rather than integers
    size_t dataOffset = 0; // where the first sample starts in the file
  };

  // The format of a WAV file held in memory, or nothing with the reason in error. A data chunk that
  // the file cuts short counts only the frames that are there (a truncated download still plays).
  static std::optional<Format> Read(const std::vector<uint8_t>& bytes, std::string& error);
  // A complete 16-bit PCM WAV file holding interleaved samples.
  static std::vector<uint8_t> Write16(int sampleRate, int channels, const std::vector<int16_t>& samples);
};

} // namespace eng
