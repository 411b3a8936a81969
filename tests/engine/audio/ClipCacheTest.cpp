// The clip cache: clips found by resource path without extension, read from disk once, misses and
// broken files reported the way callers rely on.

#include "../EngineTestSupport.h"
#include "AudioTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

using namespace eng;
using audiotest::WavBuilder;

namespace {

// Writes small sound files into a temporary resource folder and loads them through ClipCache by
// path without extension. The tests watch three things: the clip or null that comes back, the
// lines logged meanwhile, and the DiskLookups counter, which is compared with an earlier reading
// rather than with a fixed number. Resources::SetRoot decides which folder a path refers to, so it
// has to be set before the first load.
std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class ClipCacheTest : public enginetest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot(folder.Path());
  }
  // Mono 16-bit at 22050 Hz is 44100 bytes a second, so 4410 bytes last 0.1 s and 22050 last 0.5
  // s.
  void WriteWav(const std::string& relative, uint32_t dataBytes) {
    folder.Write(relative, AsText(WavBuilder().Riff().Format(1, 1, 22050, 16).Data(dataBytes).Bytes()));
  }
  // GoogleTest builds a new fixture for each test, so no test sees files written by another.
  enginetest::TempFolder folder;
};

TEST_F(ClipCacheTest, FindsAClipByPathAndNamesItAfterTheLastPart) {
  WriteWav("Sounds/Fx/ding.wav", 22050);
  auto clip = ClipCache::Load("Sounds/Fx/ding");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "ding");
  EXPECT_NEAR(clip->Length(), 0.5f, 1e-6);
}

TEST_F(ClipCacheTest, ASecondLoadIsServedFromMemory) {
  WriteWav("Sounds/pop.wav", 4410);
  auto first = ClipCache::Load("Sounds/pop");
  const int lookups = ClipCache::DiskLookups();
  // With the file gone, the second load can succeed only from memory.
  std::filesystem::remove(folder.Path() / "Sounds/pop.wav");
  auto second = ClipCache::Load("Sounds/pop");
  EXPECT_EQ(second, first);
  EXPECT_EQ(ClipCache::DiskLookups(), lookups);
}

TEST_F(ClipCacheTest, WavIsPreferredOverOgg) {
  WriteWav("Sounds/both.wav", 4410);
  folder.Write("Sounds/both.ogg", "OggS broken");
  // Capturing starts before the load: had the broken ogg been decoded, an error line would show up
  // here.
  LogCapture log;
  auto clip = ClipCache::Load("Sounds/both");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->Length(), 0.1f, 1e-6);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ClipCacheTest, AMissingClipIsNullSilentlyAndNotRemembered) {
  LogCapture log;
  const int lookups = ClipCache::DiskLookups();
  EXPECT_FALSE(ClipCache::Load("Sounds/nothing"));
  EXPECT_TRUE(log.Lines().empty());
  // A file that appears later is found: the engine cache keeps only what it found.
  WriteWav("Sounds/nothing.wav", 4410);
  EXPECT_TRUE(ClipCache::Load("Sounds/nothing"));
  // One lookup for the miss and one for the load that found the file.
  EXPECT_EQ(ClipCache::DiskLookups(), lookups + 2);
}

TEST_F(ClipCacheTest, ABrokenFileIsNullAndLoggedWithTheFile) {
  // The RIFF and WAVE marks are in place, but the four bytes after them are too few for a chunk
  // header.
  folder.Write("Sounds/bad.wav", "RIFF....WAVEjunk");
  LogCapture log;
  EXPECT_FALSE(ClipCache::Load("Sounds/bad"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("Sounds/bad.wav"), std::string::npos);
}

TEST_F(ClipCacheTest, PathsLeavingTheResourceFolderAreRefusedWithoutTouchingTheDisk) {
  WriteWav("inside.wav", 4410);
  const int lookups = ClipCache::DiskLookups();
  // A step to the parent, an absolute path, a backslash and an empty path. The unchanged counter
  // tells a refusal from an ordinary miss, which costs a lookup.
  for (const char* path : {"../inside", "/inside", "Sounds\\inside", ""})
    EXPECT_FALSE(ClipCache::Load(path)) << path;
  EXPECT_EQ(ClipCache::DiskLookups(), lookups);
}

TEST_F(ClipCacheTest, ChangingTheResourceFolderNeverServesTheOldFolder) {
  WriteWav("Sounds/same.wav", 4410);
  auto first = ClipCache::Load("Sounds/same");
  enginetest::TempFolder other;
  // Same path but ten times the data, 1 s against 0.1 s, so the length shows which folder the clip
  // came from.
  other.Write("Sounds/same.wav", AsText(WavBuilder().Riff().Format(1, 1, 22050, 16).Data(44100).Bytes()));
  Resources::SetRoot(other.Path());
  auto second = ClipCache::Load("Sounds/same");
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NEAR(second->Length(), 1.f, 1e-6);
}

} // namespace
