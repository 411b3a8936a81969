/*
 * Checks the profile's saved variables and kid list against the real files they produce. Each test
 * gets its own temporary data folder through the fixture, then drives Profile and compares memory
 * with the bytes on disk. A second Profile made in the same test plays the part of a restarted
 * game, since it can learn of earlier changes only from the files. Damaged kid files are planted
 * before the first Profile is made, and captured log lines show how often the damage was reported.
 */
#include "game/persistence/Profile.h"

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Kid = Profile::Kid;
using P = ProfileVariableType;

class ProfileTest : public ::testing::Test {
protected:
  // Saves() already ends in a slash, so the file name is appended directly.
  std::string Kinds() const { return data.Saves() + "Kinds"; }

  // A fixture member outlives the locals of the test body, so each Profile made there works while
  // the temporary folder is still in place.
  TempDataFolder data;
};

TEST_F(ProfileTest, EveryVariableHasItsOwnFileName) {
  Profile profile;
  // Fatal, because the loop below walks exactly the indexes 0 to 67.
  ASSERT_EQ(Profile::Count, 68u);
  std::set<std::string> names;
  for (int i = 0; i < 68; ++i) {
    const std::string name = profile.GetIndexName(i);
    // The name becomes a file name in the save folder, so a slash in it would lead to another
    // folder.
    EXPECT_FALSE(name.empty() || name.find('/') != std::string::npos) << i;
    names.insert(name);
  }
  // The set merges equal names, so two variables sharing one file would leave 67 here.
  EXPECT_EQ(names.size(), 68u);
  // The numbers other code and old saves know the variables by.
  const std::map<P, std::string> known = {{P::None, "None"},
                                          {P::Kinds, "Kinds"},
                                          {P::Gold, "Gold"},
                                          {P::GamePhase, "GamePhase"},
                                          {P::Timers, "Timers"},
                                          {P::ZK_FarmKid1Id, "ZK_FarmKid1Id"},
                                          {P::ZK_UseSale50, "ZK_UseSale50"},
                                          {P::ZK_OfflineCoinMakerIncome, "ZK_OfflineCoinMakerIncome"}};
  // Must list the same variables as the table above: at() throws for one that is missing here.
  const std::map<P, int> numbers = {
      {P::None, 0},    {P::Kinds, 1},          {P::Gold, 20},         {P::GamePhase, 34},
      {P::Timers, 43}, {P::ZK_FarmKid1Id, 49}, {P::ZK_UseSale50, 66}, {P::ZK_OfflineCoinMakerIncome, 67}};
  for (const auto& [type, name] : known) {
    EXPECT_EQ(profile.GetIndexName(static_cast<int>(type)), name);
    EXPECT_EQ(static_cast<int>(type), numbers.at(type)) << name;
  }
}

TEST_F(ProfileTest, MakesTheSaveFolderUnderTheDataFolder) {
  Profile profile;
  EXPECT_EQ(profile.Path(), data.Path() + "/Saves/");
  EXPECT_TRUE(fs::is_directory(data.Saves()));
}

TEST_F(ProfileTest, SaveFolderHoldsPlainFilesOfCompactJson) {
  {
    Profile profile;
    profile.Set(P::Gold, uint64_t{250}, true);
    profile.SaveKid("a");
    profile.Set(P::ZK_FarmKid1Id, "couple-7", true);
    profile.Set(P::SoundOn, false, true);
    profile.Set(P::ZK_HitMonsters, std::vector<int>{3, 12}, true);
    profile.Set(P::ZK_UnlockSlotStartTime, 63'900'000'000.5, true);
    profile.Set(P::ZK_EveryDaySkipersLastDay, std::chrono::Tuesday, true);
  }
  // Compared with the whole folder, so a leftover temporary file or an unexpected variable fails
  // the test as surely as a wrong value does.
  const std::map<std::string, std::string> expected = {
      {"Gold", "250"},
      {"Kinds", R"([{"Place":-1,"Id":"a","Seen":false}])"},
      {"ZK_FarmKid1Id", R"("couple-7")"},
      {"SoundOn", "false"},
      {"ZK_HitMonsters", "[3,12]"},
      {"ZK_UnlockSlotStartTime", "63900000000.5"},
      {"ZK_EveryDaySkipersLastDay", "2"},
  };
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(data.Saves())) {
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    // A file that cannot be read shows up as "?" in the comparison instead of ending the test with
    // an exception.
    found[entry.path().filename().string()] = ReadBytes(entry.path().string()).value_or("?");
  }
  EXPECT_EQ(found, expected);
}

TEST_F(ProfileTest, FirstKidCreatesTheKidFile) {
  Profile profile;
  EXPECT_TRUE(profile.GetKids().empty());
  // Asking for the kids must not create the file; the first SaveKid does.
  EXPECT_FALSE(fs::exists(Kinds()));
  profile.SaveKid("Abc");
  EXPECT_EQ(ReadBytes(Kinds()), R"([{"Place":-1,"Id":"Abc","Seen":false}])");
  EXPECT_TRUE(profile.HasKid("Abc"));
  EXPECT_FALSE(profile.HasKid("abc"));
  EXPECT_EQ(profile.GetKid("abc"), nullptr);
}

TEST_F(ProfileTest, SavingAKnownKidKeepsOneRecordAndRewritesTheFile) {
  Profile profile;
  profile.SaveKid("a");
  // With the file gone, only a real write by the second SaveKid can bring it back, even though the
  // id is already in the list.
  fs::remove(Kinds());
  profile.SaveKid("a");
  EXPECT_EQ(profile.GetKids().size(), 1u);
  EXPECT_EQ(ReadBytes(Kinds()), R"([{"Place":-1,"Id":"a","Seen":false}])");
}

// GetKids and GetKid give access to the records themselves, so edits change memory at once.
// SaveKid writes the whole list, which is why saving "b" also carries the edits to "a" to disk.
TEST_F(ProfileTest, ChangesThroughTheListReachDiskWithTheNextSave) {
  Profile profile;
  profile.SaveKid("a");
  profile.GetKids()[0].Place = 2;
  profile.GetKid("a")->Seen = true;
  EXPECT_EQ(ReadBytes(Kinds()), R"([{"Place":-1,"Id":"a","Seen":false}])");
  profile.SaveKid("b");
  EXPECT_EQ(ReadBytes(Kinds()), R"([{"Place":2,"Id":"a","Seen":true},{"Place":-1,"Id":"b","Seen":false}])");
  Profile restarted;
  EXPECT_EQ(restarted.GetKid("a")->Place, 2);
}

TEST_F(ProfileTest, SetSeenMarksEveryKidInMemoryOnly) {
  Profile profile;
  profile.SaveKid("a");
  profile.SaveKid("b");
  profile.SetSeen();
  for (const Kid& kid : profile.GetKids())
    EXPECT_TRUE(kid.Seen) << kid.Id;
  // The file still holds what the last SaveKid wrote, so the second Profile sees both kids unseen.
  Profile restarted;
  for (const Kid& kid : restarted.GetKids())
    EXPECT_FALSE(kid.Seen) << kid.Id;
}

TEST_F(ProfileTest, NullItemsInTheKidFileAreSkipped) {
  // Four items with two nulls leave two kids. The record for "b" has only an id and takes Place -1
  // and Seen false, as the rewritten file shows.
  WriteBytes(Kinds(), R"([null,{"Place":2,"Id":"a","Seen":true},null,{"Id":"b"}])");
  Profile profile;
  EXPECT_TRUE(profile.HasKid("b"));
  ASSERT_NE(profile.GetKid("a"), nullptr);
  EXPECT_EQ(profile.GetKid("a")->Place, 2);
  EXPECT_EQ(profile.GetKids().size(), 2u);
  profile.SaveKid("c");
  EXPECT_EQ(ReadBytes(Kinds()), R"([{"Place":2,"Id":"a","Seen":true},{"Place":-1,"Id":"b","Seen":false},)"
                                R"({"Place":-1,"Id":"c","Seen":false}])");
}

TEST_F(ProfileTest, CorruptKidFileGivesNoKidsIsSetAsideAndIsReplacedByTheNextKid) {
  const std::string damaged = R"([{"Place":-1,"Id":"a","Se)";
  WriteBytes(Kinds(), damaged);
  // Capturing starts before the Profile exists, so the error is caught whenever the file gets
  // read.
  eng::LogCapture log;
  Profile profile;
  EXPECT_TRUE(profile.GetKids().empty());
  EXPECT_FALSE(profile.HasKid("a"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error, Kinds()), 1);
  profile.SaveKid("b");
  EXPECT_EQ(ReadBytes(Kinds()), R"([{"Place":-1,"Id":"b","Seen":false}])");
  EXPECT_EQ(ReadBytes(eng::DamagedCopyPath(Kinds())), damaged);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 1);
}

// A kid file in which some records cannot be read: the others are kept.
struct BadRecordCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> kept; // the ids read, in order
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const BadRecordCase& c, std::ostream* out) { *out << c.name; }

class BadKidRecordTest : public ProfileTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadKidRecordTest, LosesThatRecordAloneAndARestartFindsTheRestWhole) {
  WriteBytes(Kinds(), GetParam().bytes);
  eng::LogCapture log;
  {
    Profile profile;
    std::vector<std::string> ids;
    for (const Kid& kid : profile.GetKids())
      ids.push_back(kid.Id);
    EXPECT_EQ(ids, GetParam().kept);
    // One error per file, not per record: SeveralBad has four unreadable items and still logs one.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, Kinds()), 1);
  }
  // Restarted without a change: the readable records were written back, the damage kept aside.
  Profile restarted;
  EXPECT_EQ(restarted.GetKids().size(), GetParam().kept.size());
  EXPECT_EQ(ReadBytes(eng::DamagedCopyPath(Kinds())), GetParam().bytes);
  restarted.SaveKid("new");
  Profile again;
  EXPECT_TRUE(again.HasKid("new"));
  EXPECT_EQ(again.GetKids().size(), GetParam().kept.size() + 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 1);
}

// When the text is valid JSON, the records after a bad one survive, as "c" does in NotARecord.
// When the text itself breaks, reading stops there: CutShort keeps the two whole records before
// the cut, and BinaryInTheMiddle loses "c" too, because a raw control byte is not allowed inside a
// JSON string.
INSTANTIATE_TEST_SUITE_P(
    Records, BadKidRecordTest,
    ::testing::Values(
        BadRecordCase{"WrongTypeField", R"([{"Id":"a"},{"Id":"b","Seen":3},{"Id":"c"}])", {"a", "c"}},
        BadRecordCase{"NotARecord", R"([{"Id":"a"},"b",{"Id":"c"}])", {"a", "c"}},
        BadRecordCase{"NullNumber", R"([{"Place":null,"Id":"a"},{"Place":2,"Id":"b"}])", {"b"}},
        BadRecordCase{"SeveralBad", R"([7,{"Id":"a"},[],{"Id":5},{"Id":"b","Place":1.5}])", {"a"}},
        BadRecordCase{"CutShort", R"([{"Id":"a"},{"Id":"b","Seen":true},{"Id":"c","Se)", {"a", "b"}},
        BadRecordCase{
            "BinaryInTheMiddle", std::string("[{\"Id\":\"a\"},{\"Id\":\"b\x01\"},{\"Id\":\"c\"}]"), {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, EveryCoupleGivesOneKidInListOrder) {
  Profile profile;
  profile.SaveKid("c2");
  // "c2" is already known and keeps its first place; "c1" and "c3" are appended, and the repeated
  // "c1" adds nothing.
  profile.GetAllChildren({"c1", "c2", "c3", "c1"});
  Profile restarted;
  std::vector<std::string> ids;
  for (const Kid& kid : restarted.GetKids())
    ids.push_back(kid.Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"c2", "c1", "c3"}));
}

TEST_F(ProfileTest, AbsentTutorialStepIsWhateverItsFirstReaderAsksFor) {
  EXPECT_EQ(Profile().LoadDefault(P::ZK_TutorialStep, 0), 0);
  // Gives 1 only because the load above left no 0 on disk; each temporary Profile starts without a
  // cached value.
  EXPECT_EQ(Profile().LoadDefault(P::ZK_TutorialStep, 1), 1);
  // Within one process the first reader's default is cached and the next reader gets it.
  Profile profile;
  EXPECT_EQ(profile.LoadDefault(P::ZK_TutorialStep, 0), 0);
  EXPECT_EQ(profile.LoadDefault(P::ZK_TutorialStep, 1), 0);
  EXPECT_FALSE(fs::exists(data.Saves() + "ZK_TutorialStep"));
}

TEST_F(ProfileTest, InitKeepsSavingOn) {
  Profile profile;
  profile.Init();
  profile.Set(P::ZK_Arrows, 1, true);
  EXPECT_EQ(ReadBytes(data.Saves() + "ZK_Arrows"), "1");
}

} // namespace
