// Clips: the length read from a file's header for every sample layout the mixer plays, files
// that are cut short or padded, and the broken files that must be refused rather than misread.

#include "AudioTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

using namespace eng;
using audiotest::WavBuilder;

namespace {

// Feeds WAV bytes built in memory to AudioClip::Decode and checks the result: a clip with the
// right rate, channels and length, or null with a reason in the error string. Two tables drive the
// parameterised suites, one of layouts that must load and one of files that must be refused. The
// last test goes the other way, from samples to an encoded file that is read back.
struct LayoutCase {
  const char* label;
  uint16_t tag;
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
  // Sets the expected length: dataBytes / (rate * channels * bits / 8), so stereo24 gives 144000 /
  // (48000 * 2 * 3) = 0.5 s.
  uint32_t dataBytes;
  float seconds;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

class WavLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WavLayoutTest, LengthComesFromTheHeader) {
  const LayoutCase& c = GetParam();
  std::string error;
  auto clip = AudioClip::Decode(
      "layout", WavBuilder().Riff().Format(c.tag, c.channels, c.rate, c.bits).Data(c.dataBytes).Bytes(),
      error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->SampleRate(), static_cast<int>(c.rate));
  EXPECT_EQ(clip->Channels(), c.channels);
  EXPECT_NEAR(clip->Length(), c.seconds, 1e-6);
}

// The empty row has a data chunk of zero bytes, which is a valid clip of length 0; the noData row
// further down has no such chunk and is refused. Labels become test names, so they must be unique
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Layouts, WavLayoutTest,
                         ::testing::Values(LayoutCase{"mono16", 1, 1, 22050, 16, 22050, 0.5f},
                                           LayoutCase{"stereo16", 1, 2, 44100, 16, 176400, 1.f},
                                           LayoutCase{"mono8", 1, 1, 8000, 8, 2000, 0.25f},
                                           LayoutCase{"stereo24", 1, 2, 48000, 24, 144000, 0.5f},
                                           LayoutCase{"monoFloat", 3, 1, 22050, 32, 44100, 0.5f},
                                           LayoutCase{"empty", 1, 1, 22050, 16, 0, 0.f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(WavFileTest, ExtensibleHeaderIsReadThroughItsSubFormat) {
  std::string error;
  // The outer tag is 0xFFFE here, so the sample type can come only from the sub-format. 88200 /
  // (44100 * 4) = 0.5 s.
  auto clip = AudioClip::Decode(
      "ext", WavBuilder().Riff().ExtensibleFormat(1, 2, 44100, 16).Data(88200).Bytes(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->Length(), 0.5f, 1e-6);
}

TEST(WavFileTest, ChunksBeforeTheDataAreSkippedWithTheirPadding) {
  // An odd-sized chunk is followed by one pad byte; missing it would misread the data chunk.
  std::string error;
  // LIST claims 7 bytes but takes 8, fact claims 3 but takes 4; one sits before the format and one
  // after it. 4410 bytes of mono 16-bit data are 2205 frames.
  auto clip = AudioClip::Decode(
      "padded",
      WavBuilder().Riff().Chunk("LIST", 7).Format(1, 1, 22050, 16).Chunk("fact", 3).Data(4410).Bytes(),
      error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Frames(), 2205);
}

TEST(WavFileTest, ACutShortDataChunkCountsOnlyTheFramesPresent) {
  std::string error;
  // The header promises 44100 bytes, a full second, but only 2205 follow.
  auto clip =
      AudioClip::Decode("cut", WavBuilder().Riff().Format(1, 1, 22050, 16).Data(44100, 2205).Bytes(), error);
  ASSERT_TRUE(clip) << error;
  // 2205 bytes hold 1102 whole 16-bit frames; the odd byte is not a frame.
  EXPECT_EQ(clip->Frames(), 1102);
}

struct BrokenCase {
  const char* label;
  std::vector<uint8_t> bytes;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

class BrokenClipTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenClipTest, IsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(AudioClip::Decode("broken", GetParam().bytes, error));
  EXPECT_FALSE(error.empty());
}

// Copies the characters without the terminating zero, so "RIFF" becomes exactly four bytes.
std::vector<uint8_t> Text(const char* text) { return std::vector<uint8_t>(text, text + std::strlen(text)); }

// Rows aim at one fault each, so some pass blockAlign by hand. With 0 channels the builder would
// compute 0, and with 12 bits 12 / 8 = 1; the explicit 2 keeps the field plausible. In
// wrongBlockAlign the 2 is itself the fault, since two 16-bit channels need 4.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenClipTest,
    ::testing::Values(
        BrokenCase{"empty", {}}, BrokenCase{"riffOnly", Text("RIFF")},
        BrokenCase{"notWave", WavBuilder().Riff("RIFF", "AVI ").Format(1, 1, 22050, 16).Data(100).Bytes()},
        BrokenCase{"noFormat", WavBuilder().Riff().Data(100).Bytes()},
        BrokenCase{"noData", WavBuilder().Riff().Format(1, 1, 22050, 16).Bytes()},
        BrokenCase{"adpcm", WavBuilder().Riff().Format(2, 1, 22050, 4, 1).Data(100).Bytes()},
        BrokenCase{"extensibleAdpcm",
                   WavBuilder().Riff().ExtensibleFormat(2, 1, 22050, 16).Data(100).Bytes()},
        BrokenCase{"noChannels", WavBuilder().Riff().Format(1, 0, 22050, 16, 2).Data(100).Bytes()},
        BrokenCase{"zeroRate", WavBuilder().Riff().Format(1, 1, 0, 16).Data(100).Bytes()},
        BrokenCase{"oddBits", WavBuilder().Riff().Format(1, 1, 22050, 12, 2).Data(100).Bytes()},
        BrokenCase{"wrongBlockAlign", WavBuilder().Riff().Format(1, 2, 22050, 16, 2).Data(100).Bytes()},
        BrokenCase{"oggGarbage", Text("OggS this is not a vorbis stream at all")}),
    [](const auto& info) { return std::string(info.param.label); });

// 0.75 * 22050 is 16537.5 and rounds to 16538 samples, about 0.00002 s too long, hence the looser
// tolerance of 1e-4.
TEST(AudioClipTest, SamplesMakeAClipOfTheirLength) {
  auto clip = audiotest::Tone("tone", 0.75);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "tone");
  EXPECT_NEAR(clip->Length(), 0.75f, 1e-4);
  // The clip keeps a complete file the mixer can decode, and reading it back agrees.
  std::string error;
  auto format = WavFile::Read(clip->Encoded(), error);
  ASSERT_TRUE(format) << error;
  EXPECT_EQ(format->frames, clip->Frames());
}

} // namespace
