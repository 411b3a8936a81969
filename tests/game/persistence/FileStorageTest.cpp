/*
 * Runs FileStorage against real files in a temporary data folder. Each enum member has one JSON
 * file and one cache entry: Set fills the entry and writes it at once or leaves it for Save, while
 * Load and LoadDefault read the file on first use and then answer from the cache. A second
 * TestStore on the same folder starts with an empty cache and so plays the part of a restart. The
 * tests check return values, file bytes, the Saved mark and the number of logged errors together,
 * because a wrong value can hide behind the cache.
 */
#include "game/persistence/FileStorage.h"
#include "game/persistence/Profile.h"

#include "TempDataFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Outside the unnamed namespace: its names table is a specialisation the engine's template sees.
namespace filestoragetest {
// Coins has to stay at position 1, since the test of GetIndexName asks for it by number.
enum class TestVariable { None, Coins, Title, Ids, Kids, Rate, Flag, Day };
} // namespace filestoragetest
using filestoragetest::TestVariable;

// Has to list the same members as the enum, since names such as Coins end up as file names.
ENG_ENUM_NAMES(TestVariable, None, Coins, Title, Ids, Kids, Rate, Flag, Day);

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;
using Kid = Profile::Kid;
using V = TestVariable;

// A store in its own folder, as the profile is.
class TestStore : public FileStorage<TestVariable> {
public:
  // While the base constructor runs, a virtual call to Path() would reach the base version and not
  // the override below. The tag leaves the folder to this constructor, where CreateFolder already
  // sees the Store path.
  TestStore() : FileStorage(FolderMadeByDerived{}) { CreateFolder(); }
  // The slash at the end is needed because the variable's name is appended without a separator.
  std::string Path() const override { return DataFolderPath() + "/Store/"; }
  std::string File(V type) const { return Path() + GetIndexName(static_cast<int>(type)); }
};

int Errors(const eng::LogCapture& log) { return log.Count(LogLevel::Error, ""); }

class FileStorageTest : public ::testing::Test {
protected:
  // Has to exist before a store is made, because the store creates its folder under the data
  // folder in its constructor.
  TempDataFolder data;
};

// ---- Broken files ------------------------------------------------------------------------------

enum class Plant { Nothing, Bytes, Folder };

struct BrokenFile {
  const char* name;
  Plant plant;
  std::string bytes;
  bool nullValue = false;        // reads as JSON null: a list is absent without a log line
  std::vector<int> keptIds = {}; // what a list of numbers keeps of it; nothing: the default

  // Whether the read must treat it as damage: logged, and set aside when it is a file.
  bool Damaged() const { return plant == Plant::Folder || (plant == Plant::Bytes && !nullValue); }
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

// Builds well-formed JSON that is just over the size limit: the loop ends once the text has at
// least MaxBytes + 1 bytes, and the final 1] closes the list without a dangling comma. Only the
// size can then be the reason for refusing it.
std::string HugeList() {
  std::string text = "[";
  while (text.size() <= SaveFiles::MaxBytes)
    text += "1,";
  return text + "1]";
}

// The brackets balance, so the syntax is fine and it is the depth of 200,000 levels that the
// parser has to cope with.
std::string DeepList() { return std::string(200000, '[') + std::string(200000, ']'); }

// Each text is read both as a number and as a list of numbers, so a case must be unusable as
// either, apart from what keptIds saves. From [1,2 only the 1 is kept: the text breaks off right
// after the 2, which may itself be cut short. Where the bytes contain zeros the length is passed
// explicitly, as a plain literal would end at the first one.
const BrokenFile brokenFiles[] = {
    {"Missing", Plant::Nothing, ""},
    {"Empty", Plant::Bytes, "", true},
    {"OnlySpaces", Plant::Bytes, " \r\n\t ", true},
    {"JsonNull", Plant::Bytes, "null", true},
    {"TruncatedList", Plant::Bytes, "[1,2", false, {1}},
    {"TruncatedRecordList", Plant::Bytes, R"([{"Place":-1,"Id":"a)"},
    {"NotJson", Plant::Bytes, "abc"},
    {"WrongTypeText", Plant::Bytes, "\"abc\""},
    {"WrongTypeObject", Plant::Bytes, R"({"Coins":5})"},
    {"TrailingGarbage", Plant::Bytes, "5 ]"},
    {"ZeroBytesAfterAValue", Plant::Bytes, std::string("[5]\0\0\0x", 7)},
    {"Binary", Plant::Bytes, std::string("\x00\x01\x7f\xff\xfe\x80 5", 8)},
    {"Huge", Plant::Bytes, HugeList()},
    {"DeeplyNested", Plant::Bytes, DeepList()},
    {"FolderInstead", Plant::Folder, ""},
};

class BrokenFileTest : public ::testing::TestWithParam<BrokenFile> {
protected:
  // Runs after the members are constructed, so the store's folder is already there to plant into.
  // The store has not read anything yet, so its cache is still empty.
  void SetUp() override {
    for (V type : {V::Coins, V::Ids})
      PlantFile(store.File(type));
  }

  void PlantFile(const std::string& file) const {
    if (GetParam().plant == Plant::Bytes)
      WriteBytes(file, GetParam().bytes);
    else if (GetParam().plant == Plant::Folder)
      fs::create_directories(file);
  }

  // Must stay declared above the store: members are constructed in this order and destroyed in
  // reverse, so the folder outlives the store that uses it.
  TempDataFolder data;
  TestStore store;
};

TEST_P(BrokenFileTest, LoadDefaultGivesTheDefaultAndSetsADamagedFileAside) {
  eng::LogCapture log;
  EXPECT_EQ(store.LoadDefault(V::Coins, 7), 7);
  const std::vector<int>& kept = GetParam().keptIds;
  EXPECT_EQ(store.LoadDefault(V::Ids, std::vector<int>{9}), kept.empty() ? std::vector<int>{9} : kept);
  // One error for each damaged file; a missing, empty or null one is silent here because the
  // caller supplied a default.
  const int expected = GetParam().Damaged() ? 1 : 0;
  for (V type : {V::Coins, V::Ids}) {
    const std::string file = store.File(type);
    EXPECT_EQ(log.Count(LogLevel::Error, file), expected) << file;
    // For the bytes [1,2 the list's file ends up holding the kept 1 with the original bytes in the
    // damaged copy, while the number's file is gone and only its copy remains.
    if (GetParam().plant == Plant::Bytes) {
      // Damage is moved out of the way of the next write; an empty or null file is merely absent.
      // What a list keeps is written back at once, so a restart still finds it.
      std::optional<std::string> left = GetParam().Damaged() ? std::nullopt : std::optional(GetParam().bytes);
      if (type == V::Ids && !kept.empty())
        left = Utils::ToJson(kept);
      EXPECT_EQ(ReadBytes(eng::DamagedCopyPath(file)),
                GetParam().Damaged() ? std::optional(GetParam().bytes) : std::nullopt);
      EXPECT_EQ(ReadBytes(file), left);
    } else {
      EXPECT_FALSE(fs::exists(eng::DamagedCopyPath(file))) << "only files are set aside";
    }
  }
  EXPECT_EQ(Errors(log), 2 * expected);
  // The default is cached as read: nothing is written until the variable is Set.
  store.Save();
  // A planted folder is still at the path and would count as existing, so that case says nothing
  // about writing. In the others the file is there only if it was an empty or null one left in
  // place.
  if (GetParam().plant != Plant::Folder) {
    EXPECT_EQ(fs::exists(store.File(V::Coins)), GetParam().nullValue);
  }
}

// Without a default to fall back on, a missing or null file is an error too, so all cases expect
// one line, unlike with LoadDefault.
TEST_P(BrokenFileTest, LoadGivesNothingAndLogsTheFile) {
  eng::LogCapture log;
  EXPECT_EQ(store.Load<int>(V::Coins), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Error, store.File(V::Coins)), 1);
  EXPECT_EQ(Errors(log), 1);
}

TEST_P(BrokenFileTest, LoadOfAListLogsUnlessTheFileHoldsNull) {
  eng::LogCapture log;
  const std::vector<int>& kept = GetParam().keptIds;
  EXPECT_EQ(store.Load<std::vector<int>>(V::Ids), kept.empty() ? std::nullopt : std::optional(kept));
  // A missing file is still logged; only null, or a text that reads as null, passes silently for a
  // list.
  EXPECT_EQ(log.Count(LogLevel::Error, store.File(V::Ids)), GetParam().nullValue ? 0 : 1);
  // Whatever Load made of it, the default still comes through, or what was kept.
  EXPECT_EQ(store.LoadDefault(V::Ids, std::vector<int>{4}), kept.empty() ? std::vector<int>{4} : kept);
}

TEST_P(BrokenFileTest, NextSaveReplacesTheBrokenFile) {
  EXPECT_EQ(store.LoadDefault(V::Coins, 7), 7);
  // A write cannot replace a folder, so it is cleared by hand first; damaged files need no such
  // help because the read has already moved them away.
  if (GetParam().plant == Plant::Folder)
    fs::remove_all(store.File(V::Coins));
  store.Set(V::Coins, 8, true);
  EXPECT_EQ(ReadBytes(store.File(V::Coins)), "8");
  // Reads from disk with a cache of its own; the first store would answer 8 from memory even if
  // the file were wrong.
  TestStore reopened;
  EXPECT_EQ(reopened.Load<int>(V::Coins), 8);
  if (GetParam().plant == Plant::Bytes && GetParam().Damaged()) {
    EXPECT_EQ(ReadBytes(eng::DamagedCopyPath(store.File(V::Coins))), GetParam().bytes)
        << "the damage survives";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, ::testing::ValuesIn(brokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Reading and caching -----------------------------------------------------------------------

TEST_F(FileStorageTest, ValuesOfEveryKindComeBackInANewStore) {
  const std::vector<Kid> kids = {Kid{.Id = "a"}, Kid{.Place = 2, .Id = "b", .Seen = true}};
  {
    TestStore store;
    // The largest 64-bit value, 18446744073709551615, does not fit a signed integer or a double
    // exactly, so it comes back only if it is kept as an unsigned integer throughout.
    store.Set(V::Coins, std::numeric_limits<uint64_t>::max(), true);
    store.Set(V::Title, "caf\xC3\xA9", true);
    store.Set(V::Ids, std::vector<int>{3, -1}, true);
    store.Set(V::Kids, kids, true);
    // The fraction is an eighth and the whole number fits in 36 bits, so a double holds it exactly
    // and the comparison below can demand equality.
    store.Set(V::Rate, 63'900'000'000.125, true);
    store.Set(V::Flag, false, true);
    store.Set(V::Day, std::chrono::Friday, true);
  }
  // The defaults passed below differ from the stored values, such as true for the stored false, so
  // a fallback to the default cannot pass for a successful read.
  TestStore store;
  EXPECT_EQ(store.LoadDefault<uint64_t>(V::Coins, 0), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(store.LoadDefault(V::Title, ""), "caf\xC3\xA9");
  EXPECT_EQ(store.Load<std::vector<int>>(V::Ids), (std::vector<int>{3, -1}));
  EXPECT_EQ(store.LoadDefault(V::Kids, std::vector<Kid>()), kids);
  EXPECT_EQ(store.LoadDefault(V::Rate, 0.0), 63'900'000'000.125);
  EXPECT_EQ(store.LoadDefault(V::Flag, true), false);
  EXPECT_EQ(store.LoadDefault(V::Day, std::chrono::Monday), std::chrono::Friday);
  EXPECT_TRUE(store.Peek(V::Coins)->Saved);
}

TEST_F(FileStorageTest, DefaultWithoutFileIsCachedAndNeverWritten) {
  TestStore store;
  EXPECT_EQ(store.LoadDefault(V::Coins, 0), 0);
  EXPECT_FALSE(fs::exists(store.File(V::Coins)));
  // A cached default is enough for IsExist, even though no file was ever made.
  EXPECT_TRUE(store.IsExist(V::Coins));
  store.Save();
  EXPECT_FALSE(fs::exists(store.File(V::Coins)));
}

TEST_F(FileStorageTest, EachFileIsReadOnceUntilUnLoaded) {
  TestStore store;
  WriteBytes(store.File(V::Coins), "5");
  EXPECT_EQ(store.LoadDefault(V::Coins, 0), 5);
  // Changes the file behind the store's back: the cached 5 keeps being returned until UnLoad drops
  // the entry, and only then is the 6 read.
  WriteBytes(store.File(V::Coins), "6");
  EXPECT_EQ(store.LoadDefault(V::Coins, 0), 5);
  EXPECT_EQ(store.Load<int>(V::Coins), 5);
  store.UnLoad(V::Coins);
  EXPECT_EQ(store.Peek(V::Coins), nullptr);
  EXPECT_EQ(store.LoadDefault(V::Coins, 0), 6);
}

TEST_F(FileStorageTest, UnLoadDropsAnUnsavedValue) {
  TestStore store;
  // With false as the last argument the 5 lives in the cache alone, so UnLoad loses it for good
  // and the default 1 comes back.
  store.Set(V::Coins, 5, false);
  store.UnLoad(V::Coins);
  EXPECT_EQ(store.LoadDefault(V::Coins, 1), 1);
}

TEST_F(FileStorageTest, IsExistLooksAtTheFileWithoutReadingIt) {
  TestStore store;
  EXPECT_FALSE(store.IsExist(V::Coins));
  // Text that would fail to parse proves that only the file's presence counts; the empty Peek
  // afterwards shows nothing was read into the cache.
  WriteBytes(store.File(V::Coins), "not even json");
  EXPECT_TRUE(store.IsExist(V::Coins));
  EXPECT_EQ(store.Peek(V::Coins), nullptr);
}

TEST_F(FileStorageTest, StoredNullGivesWayToTheDefault) {
  TestStore store;
  WriteBytes(store.File(V::Ids), "null");
  eng::LogCapture log;
  EXPECT_EQ(store.Load<std::vector<int>>(V::Ids), std::nullopt);
  // The null was cached as an entry of its own, which differs from having no entry; LoadDefault
  // must look past it.
  ASSERT_NE(store.Peek(V::Ids), nullptr);
  EXPECT_TRUE(store.Peek(V::Ids)->Value.IsNull());
  EXPECT_EQ(store.LoadDefault(V::Ids, std::vector<int>{1}), std::vector<int>{1});
  EXPECT_EQ(Errors(log), 0);
}

TEST_F(FileStorageTest, CachedNullLetsTheFileBackIn) {
  TestStore store;
  store.Set(V::Coins, 5, true);
  // The false keeps this null out of the file, so cache and disk now disagree: null in memory, 5
  // on disk.
  store.Set(V::Coins, nullptr, false);
  EXPECT_EQ(store.Load<int>(V::Coins), std::nullopt);
  // The cached null is replaced by the default and then by the file, which still holds 5.
  EXPECT_EQ(store.LoadDefault(V::Coins, 9), 5);
}

TEST_F(FileStorageTest, NullIsWrittenAsNullAndReadsAsTheDefault) {
  {
    TestStore store;
    store.Set(V::Coins, nullptr, true);
    EXPECT_EQ(ReadBytes(store.File(V::Coins)), "null");
  }
  TestStore store;
  EXPECT_EQ(store.LoadDefault(V::Coins, 4), 4);
  // Capturing starts after the LoadDefault above, so the single error counted belongs to Load,
  // which treats a stored null number as a failure.
  eng::LogCapture log;
  TestStore other;
  EXPECT_EQ(other.Load<int>(V::Coins), std::nullopt);
  EXPECT_EQ(Errors(log), 1);
}

TEST_F(FileStorageTest, CachedValueOfAnotherTypeIsConvertedOrGivesTheDefault) {
  TestStore store;
  // Stored as an int but asked for as uint64_t: the cached value is converted, with no file
  // involved.
  store.Set(V::Coins, 250, false);
  EXPECT_EQ(store.LoadDefault<uint64_t>(V::Coins, 0), 250u);
  EXPECT_EQ(store.Load<uint64_t>(V::Coins), 250u);

  store.Set(V::Coins, std::string("x"), false);
  eng::LogCapture log;
  EXPECT_EQ(store.LoadDefault(V::Coins, 3), 3);
  EXPECT_EQ(store.Load<int>(V::Coins), std::nullopt);
  // One line from each of the two calls, since text cannot become a number. LoadDefault still
  // gives its default and Load gives nothing.
  EXPECT_EQ(log.Count(LogLevel::Error, "Coins"), 2);
}

// LoadDefaultRef hands out the cached object itself. Changes made through the reference show up in
// later loads, and a Set of the same type assigns into that object instead of replacing it, so the
// reference stays valid.
TEST_F(FileStorageTest, ReferenceIsTheCachedObjectEvenAfterASet) {
  TestStore store;
  std::vector<int>& ids = store.LoadDefaultRef(V::Ids, std::vector<int>());
  ids.push_back(1);
  EXPECT_EQ(store.LoadDefault(V::Ids, std::vector<int>()), std::vector<int>{1});
  store.Set(V::Ids, std::vector<int>{1, 2}, true);
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(&ids, store.Peek(V::Ids)->Value.Get<std::vector<int>>());
}

TEST_F(FileStorageTest, ReferenceToAValueSetAsAnotherTypeConvertsTheCache) {
  TestStore store;
  store.Set(V::Ids, std::vector<uint64_t>{1, 2}, false);
  // The entry holds another vector type, so it is converted in place before a reference to it can
  // be given. The conversion does not count as a save: the entry stays unsaved.
  std::vector<int>& ids = store.LoadDefaultRef(V::Ids, std::vector<int>());
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(&ids, store.Peek(V::Ids)->Value.Get<std::vector<int>>());
  EXPECT_FALSE(store.Peek(V::Ids)->Saved);
}

// ---- Writing -----------------------------------------------------------------------------------

TEST_F(FileStorageTest, SaveWritesUnsavedEntriesOnce) {
  TestStore store;
  store.Set(V::Coins, 5, false);
  store.Set(V::Flag, true, true);
  EXPECT_FALSE(fs::exists(store.File(V::Coins)));
  store.Save();
  EXPECT_EQ(ReadBytes(store.File(V::Coins)), "5");
  // Both files are deleted so that a second write would show. Save goes by the Saved mark and does
  // not check the disk, so neither file returns.
  fs::remove(store.File(V::Coins));
  fs::remove(store.File(V::Flag));
  store.Save();
  EXPECT_FALSE(fs::exists(store.File(V::Coins)));
  EXPECT_FALSE(fs::exists(store.File(V::Flag)));
}

TEST_F(FileStorageTest, WithSavingOffWritesStayInMemoryUntilItIsOn) {
  TestStore store;
  store.SetSave(false);
  // Asking for an immediate write has no effect while saving is off, but the entry stays marked
  // unsaved, which is what lets the later Save pick it up.
  store.Set(V::Coins, 5, true);
  EXPECT_FALSE(fs::exists(store.File(V::Coins)));
  EXPECT_FALSE(store.Peek(V::Coins)->Saved);
  EXPECT_EQ(store.LoadDefault(V::Coins, 0), 5);
  store.SetSave(true);
  store.Save();
  EXPECT_EQ(ReadBytes(store.File(V::Coins)), "5");
  EXPECT_TRUE(store.Peek(V::Coins)->Saved);
}

TEST_F(FileStorageTest, FailedWriteStaysUnsavedIsRetriedAndLoggedOncePerStreak) {
  TestStore store;
  fs::create_directories(store.File(V::Coins)); // a folder cannot be replaced by a file
  eng::LogCapture log;
  store.Set(V::Coins, 5, true);
  EXPECT_EQ(log.Count(LogLevel::Error, store.File(V::Coins)), 1);
  EXPECT_EQ(store.LoadDefault(V::Coins, 0), 5);
  EXPECT_FALSE(store.Peek(V::Coins)->Saved);
  // Two more failing tries, one through Save and one through Set, add no line because the streak
  // has not been broken by a success. The cache moves on from 5 to 6 meanwhile, and the 6 is what
  // gets written later.
  store.Save();
  store.Set(V::Coins, 6, true);
  EXPECT_EQ(Errors(log), 1) << "one line for the streak, not one per try";

  // Room again: the next write of any variable takes the failed one along.
  fs::remove(store.File(V::Coins));
  store.Set(V::Flag, true, true);
  EXPECT_EQ(ReadBytes(store.File(V::Coins)), "6");
  EXPECT_TRUE(store.Peek(V::Coins)->Saved);

  // A new failure after a success is a new streak, and says so.
  fs::remove(store.File(V::Coins));
  fs::create_directories(store.File(V::Coins));
  store.Set(V::Coins, 7, true);
  EXPECT_EQ(log.Count(LogLevel::Error, store.File(V::Coins)), 2);
  fs::remove(store.File(V::Coins));
  store.Save();
  TestStore restarted;
  EXPECT_EQ(restarted.Load<int>(V::Coins), 7);
}

TEST_F(FileStorageTest, FolderThatCannotBeMadeLeavesAStoreInMemory) {
  // An ordinary file takes the place of the data folder, so no folder can be created beneath it.
  // The constructor only logs this and the store goes on working from memory.
  WriteBytes(data.Path() + "/blocker", "x");
  eng::DataFolder::Set(data.Path() + "/blocker");
  eng::LogCapture log;
  TestStore store;
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot be created"), 1);
  store.Set(V::Coins, 5, true);
  EXPECT_EQ(log.Count(LogLevel::Error, store.File(V::Coins)), 1);
  EXPECT_EQ(store.LoadDefault(V::Coins, 0), 5);
  EXPECT_EQ(store.Load<int>(V::Coins), 5);
}

TEST_F(FileStorageTest, LeftoverTemporaryFilesDoNotDisturbReads) {
  {
    TestStore store;
    store.Set(V::Coins, 5, true);
  }
  // The names begin like the real file's but carry a suffix, and the contents are unusable; a read
  // that matched by prefix would stumble over them.
  WriteBytes(data.Path() + "/Store/Coins.tmp4242_0", "[1,");
  WriteBytes(data.Path() + "/Store/Coins.tmp4242_1", "");
  TestStore store;
  EXPECT_EQ(store.Load<int>(V::Coins), 5);
  store.Set(V::Coins, 6, true);
  TestStore reopened;
  EXPECT_EQ(reopened.LoadDefault(V::Coins, 0), 6);
}

// ---- Removal -----------------------------------------------------------------------------------

TEST_F(FileStorageTest, DestroyForgetsTheValueAndDeletesTheFile) {
  TestStore store;
  store.Set(V::Coins, 5, true);
  eng::LogCapture log;
  store.Destroy(V::Coins);
  EXPECT_FALSE(fs::exists(store.File(V::Coins)));
  // Getting 3 instead of 5 takes both steps: the cached value has to be forgotten and the file
  // deleted.
  EXPECT_EQ(store.LoadDefault(V::Coins, 3), 3);
  store.Destroy(V::Title); // nothing there: not an error
  EXPECT_EQ(Errors(log), 0);
}

TEST_F(FileStorageTest, ClearEmptiesTheFolderButCachedValuesRemain) {
  TestStore store;
  store.Set(V::Coins, 5, true);
  store.Set(V::Title, "t", true);
  // A nested path checks that Clear removes whole subfolders and files that belong to no variable,
  // while the store's folder itself stays.
  WriteBytes(store.Path() + "old/deeper/file", "x");
  store.Clear();
  EXPECT_TRUE(fs::is_directory(store.Path()));
  EXPECT_TRUE(fs::is_empty(store.Path()));
  EXPECT_EQ(store.LoadDefault(V::Coins, 0), 5);
  EXPECT_EQ(store.LoadDefault(V::Title, ""), "t");
  // Only a new store notices the loss: the old one still answers 5 from its cache.
  TestStore restarted;
  EXPECT_EQ(restarted.LoadDefault(V::Coins, 0), 0);
}

TEST_F(FileStorageTest, ClearOfAMissingFolderIsLogged) {
  TestStore store;
  // Pulls the folder away after the constructor made it, so Clear finds nothing to go through.
  fs::remove_all(store.Path());
  eng::LogCapture log;
  store.Clear();
  EXPECT_EQ(log.Count(LogLevel::Error, store.Path()), 1);
}

// ---- Names and paths ---------------------------------------------------------------------------

TEST_F(FileStorageTest, DerivedStoreMakesItsOwnFolder) {
  TestStore store;
  EXPECT_TRUE(fs::is_directory(data.Path() + "/Store"));
}

TEST_F(FileStorageTest, BaseStoreAppendsNamesToTheDataFolderWithoutASeparator) {
  eng::DataFolder::Set(data.Path() + "/inner");
  // The base class makes its folder by itself, but its path has no slash at the end, so the file
  // is innerCoins beside the folder and not Coins inside it.
  FileStorage<TestVariable> store;
  EXPECT_TRUE(fs::is_directory(data.Path() + "/inner"));
  store.Set(V::Coins, 5, true);
  EXPECT_EQ(ReadBytes(data.Path() + "/innerCoins"), "5");
}

TEST_F(FileStorageTest, ValueThatNamesNoMemberIsRefusedWithoutHarm) {
  TestStore store;
  const auto bogus = static_cast<TestVariable>(99);
  eng::LogCapture log;
  EXPECT_EQ(store.Load<int>(bogus), std::nullopt);
  EXPECT_EQ(store.LoadDefault(bogus, 4), 4);
  EXPECT_EQ(store.LoadDefaultRef(bogus, 4), 4);
  store.Set(bogus, 1, true);
  EXPECT_FALSE(store.IsExist(bogus));
  store.Destroy(bogus);
  EXPECT_EQ(store.Peek(bogus), nullptr);
  // This is the total for all the calls above that pass the bogus value, so adding or removing one
  // may change it.
  EXPECT_EQ(log.Count(LogLevel::Error, "99"), 6);
  // A number without a member is turned into its decimal text, which could serve as a file name;
  // the empty folder checked at the end shows that no such file was written.
  EXPECT_EQ(store.GetIndexName(99), "99");
  EXPECT_EQ(store.GetIndexName(-1), "-1");
  EXPECT_EQ(store.GetIndexName(1), "Coins");
  EXPECT_TRUE(fs::is_empty(store.Path()));
}

} // namespace
