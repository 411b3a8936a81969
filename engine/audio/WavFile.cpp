/*
 * Reads the layout of a WAV file without copying its samples, and writes 16-bit WAV files. Read
 * walks the chunks after the 12-byte header, takes the layout from the format chunk and stops at
 * the first data chunk, which must come later. The caller gets a frame count and an offset into
 * its own bytes. Write16 produces a header that Read accepts for 1 to 8 channels and a positive
 * rate.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

// WAV numbers are little-endian; building them by shifts works on any host. Bytes 44 AC (hex) give
// 0xAC44 = 44100.
uint16_t Read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }
uint32_t Read32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
         (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(tag[i]));
}

bool SupportedBits(uint16_t format, uint16_t bits) {
  if (format == FormatFloat)
    return bits == 32 || bits == 64;
  return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

std::optional<WavFile::Format> WavFile::Read(const std::vector<uint8_t>& bytes, std::string& error) {
  error.clear();
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  Format format;
  uint16_t blockAlign = 0;
  bool haveFormat = false;
  size_t at = 12;
  // Each pass needs a whole 8-byte chunk header; a shorter tail is ignored. Unknown chunks are
  // skipped: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    const uint32_t size = Read32(chunk + 4);
    const size_t bodyStart = at + 8;
    const size_t available = bytes.size() - bodyStart;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The declared size and the bytes really there are both checked, since the fields below
      // reach body byte 15.
      if (size < 16 || available < 16) {
        error = "format chunk too short";
        return std::nullopt;
      }
      const uint8_t* body = bytes.data() + bodyStart;
      uint16_t tag = Read16(body);
      format.channels = Read16(body + 2);
      format.sampleRate = static_cast<int>(Read32(body + 4));
      blockAlign = Read16(body + 12);
      format.bitsPerSample = Read16(body + 14);
      // The extensible header keeps the real format in the first two bytes of its sub-format id.
      if (tag == FormatExtensible && size >= 40 && available >= 40)
        tag = Read16(body + 24);
      if (tag != FormatPcm && tag != FormatFloat) {
        error = "sample format " + std::to_string(tag) + " is not PCM or float";
        return std::nullopt;
      }
      // These checks also keep blockAlign above zero for the division in the data branch. 16-bit
      // stereo must give 2 * 16 / 8 = 4.
      if (format.channels < 1 || format.channels > 8 || format.sampleRate < 1 ||
          !SupportedBits(tag, static_cast<uint16_t>(format.bitsPerSample)) ||
          blockAlign != format.channels * format.bitsPerSample / 8) {
        error = "inconsistent format chunk";
        return std::nullopt;
      }
      format.floating = tag == FormatFloat;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "data chunk before the format chunk";
        return std::nullopt;
      }
      // A cut-off file plays as far as it goes: 1000 bytes declared but 402 present, at 4 per
      // frame, give 100 frames, and the last 2 bytes are ignored.
      const size_t present = std::min<size_t>(size, available);
      format.frames = static_cast<int64_t>(present / blockAlign);
      format.dataOffset = bodyStart;
      return format;
    }
    // Chunks are padded to an even length.
    at = bodyStart + size + (size & 1u);
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

std::vector<uint8_t> WavFile::Write16(int sampleRate, int channels, const std::vector<int16_t>& samples) {
  // Always even, so the data chunk needs no padding byte.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes - 8 = 36, plus the data.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, FormatPcm);
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  // The cast keeps the bit pattern: -2 becomes 0xFFFE, written as FE FF.
  for (int16_t sample : samples)
    Put16(out, static_cast<uint16_t>(sample));
  return out;
}

} // namespace eng
