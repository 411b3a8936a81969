// Atomic replace: the file holds the new bytes afterwards, and no temporary file is left behind,
// whether the write worked or not.

#include "EngineTestSupport.h"

#include "engine/io/AtomicFile.h"

#include <gmock/gmock.h>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

TEST(AtomicFileTest, WritesAndReplacesTheWholeContent) {
  TempFolder folder;
  const auto file = folder.Path() / "save.json";
  EXPECT_EQ(WriteFileAtomic(file, "a much longer first version"), "");
  EXPECT_EQ(ReadFile(file), "a much longer first version");
  EXPECT_EQ(WriteFileAtomic(file, "short"), "");
  EXPECT_EQ(ReadFile(file), "short") << "nothing of the old content survives";
  const std::string binary("\0\x01\xff\n\r\0", 6);
  EXPECT_EQ(WriteFileAtomic(file, binary), "");
  EXPECT_EQ(ReadFile(file), binary);
  EXPECT_EQ(WriteFileAtomic(file, ""), "");
  EXPECT_EQ(ReadFile(file), "");
  EXPECT_THAT(folder.List(), ElementsAre("save.json")) << "no temp file stays behind";
}

TEST(AtomicFileTest, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  TempFolder folder;
  const auto missingFolder = folder.Path() / "no" / "save.json";
  const std::string error = WriteFileAtomic(missingFolder, "x");
  EXPECT_THAT(error, HasSubstr("cannot create"));
  EXPECT_THAT(error, HasSubstr(folder.Path().string()));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no"));

  // Renaming over a folder fails after the temp file was written; the temp file must go again.
  std::filesystem::create_directories(folder.Path() / "taken");
  folder.Write("taken/inside", "keep");
  EXPECT_THAT(WriteFileAtomic(folder.Path() / "taken", "x"), HasSubstr("cannot replace"));
  EXPECT_THAT(folder.List(), ElementsAre("taken"));
  EXPECT_EQ(ReadFile(folder.Path() / "taken/inside"), "keep");
}

TEST(AtomicFileTest, ReadingWhatCannotBeReadGivesNothing) {
  TempFolder folder;
  EXPECT_EQ(ReadFile(folder.Path() / "missing"), std::nullopt);
  EXPECT_EQ(ReadFile(folder.Path()), std::nullopt) << "a folder is not a file";
  EXPECT_THAT(folder.List(), IsEmpty());
}

} // namespace
