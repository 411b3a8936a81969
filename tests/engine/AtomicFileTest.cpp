// Atomic replace: the file holds the new bytes afterwards, and no temporary file is left behind,
// whether the write worked or not.

#include "EngineTestSupport.h"

#include "engine/io/AtomicFile.h"

#include <gmock/gmock.h>

#include <fstream>
#include <unistd.h>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// An empty string returned by the writer means success, and anything else is the reason it failed.
TEST(AtomicFileTest, WritesAndReplacesTheWholeContent) {
  TempFolder folder;
  const auto file = folder.Path() / "save.json";
  EXPECT_EQ(WriteFileAtomic(file, "a much longer first version"), "");
  EXPECT_EQ(ReadFile(file), "a much longer first version");
  // Shorter than the first version on purpose: bytes written over the old file without cutting it
  // would leave a tail of the longer text.
  EXPECT_EQ(WriteFileAtomic(file, "short"), "");
  EXPECT_EQ(ReadFile(file), "short") << "nothing of the old content survives";
  // The length is given because the text starts with a zero byte; built from the bare literal, the
  // string would end there and be empty.
  const std::string binary("\0\x01\xff\n\r\0", 6);
  EXPECT_EQ(WriteFileAtomic(file, binary), "");
  EXPECT_EQ(ReadFile(file), binary);
  // Empty content still makes a file: reading it gives an empty string, not the nullopt of a
  // missing one.
  EXPECT_EQ(WriteFileAtomic(file, ""), "");
  EXPECT_EQ(ReadFile(file), "");
  EXPECT_THAT(folder.List(), ElementsAre("save.json")) << "no temp file stays behind";
}

TEST(AtomicFileTest, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  TempFolder folder;
  // The parent folder "no" does not exist, and the writer must report that instead of creating it.
  const auto missingFolder = folder.Path() / "no" / "save.json";
  const std::string error = WriteFileAtomic(missingFolder, "x");
  EXPECT_THAT(error, HasSubstr("cannot create"));
  EXPECT_THAT(error, HasSubstr(folder.Path().string()));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no"));

  // Renaming over a folder fails after the temp file was written; the temp file must go again.
  std::filesystem::create_directories(folder.Path() / "taken");
  // List names only direct entries, so "taken" alone in it shows the temp file is gone, while this
  // inner file shows the folder was left untouched.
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

namespace {

TEST(RemoveStaleTempFiles, RemovesOnlyOtherProcessesLeftovers) {
  // The process id keeps test processes running side by side out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("longshot-stale-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so each file is closed and on disk before the next line runs.
  auto touch = [&](const std::string& name) { std::ofstream(folder / name) << "x"; };
  const std::string own = std::to_string(::getpid());
  touch("Gold.tmp1_0");            // a killed writer's leftover
  touch("prefs.json.tmp99999_12"); // another one
  touch("Gold.tmp" + own + "_3");  // this process's write in flight
  touch("Gold");                   // real saves stay
  touch("notes.tmp");              // not our pattern
  touch("Gold.tmpabc_1");          // not our pattern either
  // Only a name ending in ".tmp", a number, "_" and a number counts, and only when the first
  // number is not this process's id.
  EXPECT_EQ(eng::RemoveStaleTempFiles(folder), 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "Gold.tmp1_0"));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp99999_12"));
  for (const char* kept : {"Gold", "notes.tmp", "Gold.tmpabc_1"})
    EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
  EXPECT_TRUE(std::filesystem::exists(folder / ("Gold.tmp" + own + "_3")));
  EXPECT_EQ(eng::RemoveStaleTempFiles(folder / "missing"), 0);
  std::filesystem::remove_all(folder);
}

TEST(AtomicFileTest, DamagedFilesAreSetAsideKeepingTheNewestFew) {
  TempFolder folder;
  const auto file = folder.Path() / "Kinds";
  // Goes two past the number kept. With three kept, five rounds leave damage 5, 4 and 3, and the
  // two oldest drop off; the literals below rely on that three.
  for (int damage = 1; damage <= KeptDamagedCopies + 2; ++damage) {
    folder.Write("Kinds", "damage " + std::to_string(damage));
    EXPECT_EQ(SetAsideDamaged(file), "");
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  EXPECT_EQ(ReadFile(DamagedCopyPath(file)), "damage 5");
  EXPECT_EQ(ReadFile(DamagedCopyPath(file, 1)), "damage 4");
  EXPECT_EQ(ReadFile(DamagedCopyPath(file, 2)), "damage 3");
  EXPECT_THAT(folder.List(), ElementsAre("Kinds.damaged", "Kinds.damaged.1", "Kinds.damaged.2"));
  // The last round already moved the file away, so this call has nothing to move and must fail
  // before it shifts any older copy.
  EXPECT_THAT(SetAsideDamaged(file), HasSubstr("Kinds"));
  EXPECT_EQ(ReadFile(DamagedCopyPath(file)), "damage 5") << "a failed move leaves the copies where they were";
  EXPECT_THAT(folder.List(), ElementsAre("Kinds.damaged", "Kinds.damaged.1", "Kinds.damaged.2"));
}

} // namespace
