// The preference store and the data folder it lives in: entries survive a restart, whatever is on
// disk is read without a crash, and a folder that cannot be made leaves the game running on memory.

#include "EngineTestSupport.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ostream>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;

namespace {

// Runs the preference store against real files in a temporary folder, where a restart means making
// the store forget its entries and read the file again. The store and the data folder are reached
// through static calls, so the fixture points them at a fresh folder before a test and clears that
// setting afterwards. Tests either change entries and read them back after a restart, or put
// chosen bytes on disk and look at what the store makes of them, counting the error lines logged.
// The last tests leave the store aside and check how the data folder's path is chosen and created.
class PreferenceStoreTest : public ::testing::Test {
protected:
  // Names a subfolder that nothing has created yet, so the first save in a test also has to make
  // the folder.
  void SetUp() override { UseFolder(folder.Path() / "data"); }
  void TearDown() override {
    // An empty setting removes the override. The Reload after it drops entries still in memory, so
    // they do not reach the next test.
    DataFolder::Set("");
    PreferenceStore::Reload();
  }
  void UseFolder(const std::filesystem::path& path) {
    DataFolder::Set(path.string());
    PreferenceStore::Reload();
  }
  // Starts over from the file, as a new run of the game would.
  static void Restart() { PreferenceStore::Reload(); }
  std::filesystem::path File() const { return folder.Path() / "data" / PreferenceStore::FileName; }
  // Spells out the path that File() builds from PreferenceStore::FileName. The two must stay
  // equal, or the bytes land where the store does not look.
  void WriteFile(std::string_view bytes) const { folder.Write("data/prefs.json", bytes); }

  TempFolder folder;
};

TEST_F(PreferenceStoreTest, EntriesSurviveARestart) {
  EXPECT_FALSE(PreferenceStore::HasKey("name"));
  PreferenceStore::SetString("name", "Kid");
  PreferenceStore::SetInt("coins", 120);
  // The lowest int has a magnitude one above INT_MAX, so a reader that builds the digits as a
  // positive int before applying the sign would fail here.
  PreferenceStore::SetInt("debt", INT_MIN);
  PreferenceStore::SetString("empty", "");
  EXPECT_TRUE(std::filesystem::exists(File())) << "every change is written through";

  Restart();
  EXPECT_EQ(PreferenceStore::GetString("name"), "Kid");
  EXPECT_EQ(PreferenceStore::GetInt("coins"), 120);
  EXPECT_EQ(PreferenceStore::GetInt("debt"), INT_MIN);
  // An empty text is an entry like any other: the key is present and the fallback given below must
  // not be used.
  EXPECT_TRUE(PreferenceStore::HasKey("empty"));
  EXPECT_EQ(PreferenceStore::GetString("empty", "fallback"), "");

  // The second round overwrites entries that came from the file, not ones set earlier in the same
  // run.
  PreferenceStore::SetInt("coins", 5);
  PreferenceStore::SetString("name", "Other");
  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("coins"), 5);
  EXPECT_EQ(PreferenceStore::GetString("name"), "Other");
}

// Nothing is converted between kinds: the text "12" read as an int gives the fallback -1, not 12.
TEST_F(PreferenceStoreTest, AnEntryOfTheOtherKindReadsAsTheFallback) {
  PreferenceStore::SetString("text", "12");
  PreferenceStore::SetInt("number", 12);
  EXPECT_EQ(PreferenceStore::GetInt("text", -1), -1);
  EXPECT_EQ(PreferenceStore::GetString("number", "none"), "none");
  EXPECT_EQ(PreferenceStore::GetInt("missing", 9), 9);
  EXPECT_EQ(PreferenceStore::GetString("missing", "dflt"), "dflt");

  // The key held the int 12 until now. If the old value stayed beside the new text, GetInt would
  // still find it.
  PreferenceStore::SetString("number", "now text");
  EXPECT_EQ(PreferenceStore::GetInt("number", -1), -1) << "setting replaces the kind too";
  EXPECT_EQ(PreferenceStore::GetString("number"), "now text");
}

TEST_F(PreferenceStoreTest, EntriesOfOtherKindsOnDiskAreSkipped) {
  // This is valid JSON, so the entries are judged by kind alone. The value of "huge" is above
  // INT_MAX (2147483647) and must not be cut down to some other number.
  WriteFile(R"({"text": "x", "number": 3, "fraction": 1.5, "flag": true, "list": [1], "object": {},
                "nothing": null, "huge": 99999999999, "negative": -7})");
  Restart();
  EXPECT_EQ(PreferenceStore::GetString("text"), "x");
  EXPECT_EQ(PreferenceStore::GetInt("number"), 3);
  EXPECT_EQ(PreferenceStore::GetInt("negative"), -7);
  for (const char* skipped : {"fraction", "flag", "list", "object", "nothing"})
    EXPECT_FALSE(PreferenceStore::HasKey(skipped)) << skipped;
  EXPECT_EQ(PreferenceStore::GetInt("huge", -1), -1) << "a number no int can hold";
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsSetAsideAndGivesAnEmptyStoreThatStillWorks) {
  // The inputs are broken JSON, valid JSON that is not an object, and raw bytes. The binary one
  // passes its length, 9, because it starts with a zero byte and would otherwise become an empty
  // string.
  for (const std::string& bytes :
       {std::string(""), std::string("not json at all"), std::string("{\"a\": 1"), std::string("[1, 2, 3]"),
        std::string("\"just text\""), std::string("42"), std::string("null"),
        std::string("\x00\xff\xfe\x89PNG\x01\x02", 9), std::string("{\"a\": \"\xff\xfe\"}")}) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    WriteFile(bytes);
    // Removes the copy left by the round before, so the comparison below can only succeed on a
    // copy made in this round.
    std::filesystem::remove(DamagedCopyPath(File()));
    Restart();
    // The capture starts after Restart and still has to see the error, so this relies on Reload
    // leaving the actual read to the first lookup.
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_EQ(PreferenceStore::GetInt("a", 4), 4);
    // Two lookups came before this, yet one line is expected: a failed read is not repeated for
    // each call.
    EXPECT_EQ(log.Count(LogLevel::Error, File().string()), 1);
    EXPECT_EQ(ReadFile(DamagedCopyPath(File())), bytes) << "the damaged file is kept aside";

    PreferenceStore::SetInt("a", 1);
    Restart();
    EXPECT_EQ(PreferenceStore::GetInt("a"), 1) << "the bad file was replaced";
  }
}

// A file the parser refuses loses only the entries the damage touched.
struct DamagedEntriesCase {
  const char* name;
  std::string bytes;
  // Json values let one map hold both texts and ints; the kind of each value decides which getter
  // the test calls.
  std::map<std::string, nlohmann::json> kept; // every entry read, and nothing else
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. It makes a failure show the case's name instead of a dump of the struct.
void PrintTo(const DamagedEntriesCase& c, std::ostream* out) { *out << c.name; }

class DamagedEntriesTest : public PreferenceStoreTest,
                           public ::testing::WithParamInterface<DamagedEntriesCase> {};

// Checks the rescue twice: first through the getters, then by parsing the rewritten file without
// the store, which could hide damage by repairing it again.
TEST_P(DamagedEntriesTest, LosesThoseEntriesAloneAndARestartFindsTheRestWhole) {
  WriteFile(GetParam().bytes);
  Restart();
  LogCapture log;
  for (const auto& [key, value] : GetParam().kept) {
    if (value.is_string())
      EXPECT_EQ(PreferenceStore::GetString(key), value.get<std::string>()) << key;
    else
      EXPECT_EQ(PreferenceStore::GetInt(key), value.get<int>()) << key;
  }
  // One line for the whole file, however many entries were lost.
  EXPECT_EQ(log.Count(LogLevel::Error, File().string()), 1);

  // Restarted without a change: the kept entries were written back whole, the damage set aside.
  Restart();
  // No setter runs in this test, so the file must have been rewritten as part of reading it. With
  // exceptions turned off, a missing or malformed file gives a discarded value, which the
  // assertion below reports.
  const auto written = nlohmann::json::parse(ReadFile(File()).value_or(""), nullptr, false);
  ASSERT_TRUE(written.is_object());
  // The loop below looks only at expected keys; the size is what catches an extra entry.
  EXPECT_EQ(written.size(), GetParam().kept.size());
  for (const auto& [key, value] : GetParam().kept)
    EXPECT_EQ(written.value(key, nlohmann::json()), value) << key;
  EXPECT_EQ(ReadFile(DamagedCopyPath(File())), GetParam().bytes);
}

// In "Truncated" the number 12 touches the end of the file and may have been cut, so it is dropped
// although it looks whole. In "DamagedQuote" reading has to pick up again at "c", whose text
// contains a comma, so splitting at commas would not do. "WrongTypeEntry" is valid JSON, yet it
// too must give one error and a copy set aside.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedEntriesTest,
    ::testing::Values(
        DamagedEntriesCase{
            "Truncated", R"({"step":3,"name":"Kid","coins":12)", {{"step", 3}, {"name", "Kid"}}},
        DamagedEntriesCase{
            "DamagedNumber", R"({"step":3,"coins":1x2,"name":"Kid"})", {{"step", 3}, {"name", "Kid"}}},
        DamagedEntriesCase{
            "DamagedQuote", R"({"a":1,"b":"x"y","c":"z,","d":4})", {{"a", 1}, {"c", "z,"}, {"d", 4}}},
        DamagedEntriesCase{"BinaryInText", std::string("{\"a\":\"\x01\x02\",\"b\":2}"), {{"b", 2}}},
        DamagedEntriesCase{"WrongTypeEntry", R"({"a":1,"b":1.5,"c":[1],"d":"x"})", {{"a", 1}, {"d", "x"}}},
        DamagedEntriesCase{"DamagedKey", "{\"a\":1,\"b\x01\":2,\"c\":3}", {{"a", 1}, {"c", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AFailedWriteIsRetriedAtTheNextChangeAndLoggedOncePerStreak) {
  std::filesystem::create_directories(File()); // a folder cannot be replaced by a file
  LogCapture log;
  // Three calls in a row meet the blocked path, and together they may log one line.
  PreferenceStore::SetInt("a", 1);
  PreferenceStore::SetInt("b", 2);
  PreferenceStore::Save();
  EXPECT_EQ(log.Count(LogLevel::Error, "preferences not saved"), 1);

  std::filesystem::remove(File());
  // No entry changed since the failures, so Save has to remember that earlier changes are still
  // unwritten.
  PreferenceStore::Save();
  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("a"), 1) << "saved once there was room";
  EXPECT_EQ(PreferenceStore::GetInt("b"), 2);

  // The save above left a regular file here, which must go before a folder can take its name. That
  // successful save also ended the first streak, so the next failure is logged again and the total
  // becomes 2.
  std::filesystem::remove(File());
  std::filesystem::create_directories(File());
  PreferenceStore::SetInt("c", 3);
  EXPECT_EQ(log.Count(LogLevel::Error, "preferences not saved"), 2) << "a new streak";
}

TEST_F(PreferenceStoreTest, AFolderInPlaceOfTheFileIsLoggedOnceNamingIt) {
  struct Case {
    const char* what;
    std::function<void()> make;
    // The middle part of the log message; the test adds the path before it and the ending after
    // it.
    const char* says;
  };
  const Case cases[] = {
      {"a folder", [&] { std::filesystem::create_directories(File()); }, "are not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the whole data folder so that each case builds its obstacle from nothing.
    std::filesystem::remove_all(folder.Path() / "data");
    c.make();
    LogCapture log;
    Restart();
    EXPECT_EQ(PreferenceStore::GetInt("a", 4), 4);
    EXPECT_EQ(PreferenceStore::GetString("b", "x"), "x");
    // Counts lines of every level after two lookups. It is an assertion because the next line
    // reads the first element.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "preferences " + File().string() + " " + c.says + "; starting with none");
  }
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsKeptAndSaved) {
  // Neither high byte forms valid UTF-8 here: 0xe9 would need continuation bytes but a space
  // follows, and 0xff never occurs in UTF-8. In memory the bytes must come back exactly.
  const std::string odd = "caf\xe9 \xff";
  PreferenceStore::SetString("name", odd);
  EXPECT_EQ(PreferenceStore::GetString("name"), odd);
  // Forces another save while the odd text is in the store; one such entry must not keep the
  // others from being written.
  PreferenceStore::SetInt("after", 1);
  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("after"), 1) << "the file stays readable";
  // Only the key's presence is checked after the restart, so the test does not promise the same
  // bytes back from disk.
  EXPECT_TRUE(PreferenceStore::HasKey("name"));
}

TEST_F(PreferenceStoreTest, DeletingEntries) {
  PreferenceStore::SetInt("a", 1);
  PreferenceStore::SetInt("b", 2);
  PreferenceStore::DeleteKey("a");
  // Deleting an unknown key must leave the other entries alone.
  PreferenceStore::DeleteKey("never there");
  Restart();
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_EQ(PreferenceStore::GetInt("b"), 2);

  PreferenceStore::DeleteAll();
  EXPECT_FALSE(PreferenceStore::HasKey("b"));
  Restart();
  EXPECT_FALSE(PreferenceStore::HasKey("b"));
  // After DeleteAll the file still exists and holds an empty object; it is not removed.
  const auto text = ReadFile(File());
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(nlohmann::json::parse(*text), nlohmann::json::object());
}

TEST_F(PreferenceStoreTest, TheFileIsReplacedAtomically) {
  for (int i = 0; i < 20; ++i)
    PreferenceStore::SetInt("count", i);
  // An exact listing after twenty saves shows that no temporary file is left beside the real one.
  EXPECT_THAT(folder.List("data"), ElementsAre("prefs.json"));
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeMadeIsReportedOnceAndValuesStayInMemory) {
  // No folder can be made beneath a regular file, whatever rights the user running the test has.
  folder.Write("blocker", "a regular file where a folder should be");
  UseFolder(folder.Path() / "blocker" / "data");
  LogCapture log;

  PreferenceStore::SetInt("coins", 3);
  PreferenceStore::SetString("name", "Kid");
  PreferenceStore::SetInt("coins", 4);
  PreferenceStore::Save();
  EXPECT_EQ(PreferenceStore::GetInt("coins"), 4);
  EXPECT_EQ(PreferenceStore::GetString("name"), "Kid");
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot be created"), 1);
  EXPECT_EQ(log.Lines().size(), 1u) << "one line, not one per change";
  EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("blocker"));
  // Asking again still reports the failure through the result, even though the log line is not
  // repeated.
  EXPECT_FALSE(DataFolder::Ensure());
}

TEST_F(PreferenceStoreTest, ChangingTheDataFolderReadsThatFolder) {
  PreferenceStore::SetInt("where", 1);
  UseFolder(folder.Path() / "second");
  EXPECT_FALSE(PreferenceStore::HasKey("where"));
  // Saved in the second folder, so the value 1 expected at the end also shows that the two files
  // did not mix.
  PreferenceStore::SetInt("where", 2);
  DataFolder::Set((folder.Path() / "data").string()); // no Reload: the store notices the change itself
  EXPECT_EQ(PreferenceStore::GetInt("where"), 1);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name(name) {
    // The old value is copied into a string before the change, because setenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name))
      previous = old;
    // Null unsets the variable, while an empty string sets it to empty. The data folder tests need
    // both.
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (previous)
      ::setenv(name, previous->c_str(), 1);
    else
      ::unsetenv(name);
  }

private:
  // Kept as a pointer, so the name must outlive this object; the callers pass string literals.
  const char* name;
  // Stays empty if the variable was not set, which tells the destructor to unset it again instead
  // of setting it to an empty text.
  std::optional<std::string> previous;
};

TEST(DataFolderTest, ComesFromTheFlagThenTheEnvironment) {
  // A made-up application: the folder and the variable must come from AppInfo, not the engine.
  const AppInfo before = AppInfo::Get();
  AppInfo::Set({.name = "kite", .title = "Kite", .version = "1", .dataDirVariable = "KITE_DATA_DIR"});
  struct Case {
    const char* own;
    const char* xdg;
    const char* home;
    std::string folder;
  };
  // From first to last: the application's own variable wins and loses its trailing slash, an empty
  // one counts as unset, XDG_DATA_HOME gets the application's name added, HOME gets the usual
  // .local/share path, and with none of them a relative folder named after the application is
  // used.
  for (const Case& c : {Case{"/tmp/own/", "/tmp/xdg", "/tmp/home", "/tmp/own"},
                        Case{"", "/tmp/xdg", "/tmp/home", "/tmp/xdg/kite"},
                        Case{nullptr, "/tmp/xdg/", "/tmp/home", "/tmp/xdg/kite"},
                        Case{nullptr, nullptr, "/tmp/home", "/tmp/home/.local/share/kite"},
                        Case{nullptr, nullptr, nullptr, "kite-data"}}) {
    ScopedEnv own("KITE_DATA_DIR", c.own);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::FromEnvironment(), c.folder);
    // Without an override, Path must follow the environment as it is in this round, not a value
    // remembered from the round before.
    DataFolder::Set("");
    EXPECT_EQ(DataFolder::Path(), c.folder);
    DataFolder::Set("/tmp/flag/");
    EXPECT_EQ(DataFolder::Path(), "/tmp/flag");
  }
  DataFolder::Set("");
  // AppInfo is shared by the whole test program, so the former values are put back for the tests
  // that follow.
  AppInfo::Set(before);
}

TEST(DataFolderTest, AnotherApplicationsVariableIsNotRead) {
  const AppInfo before = AppInfo::Get();
  AppInfo::Set({.name = "kite", .title = "Kite", .version = "1", .dataDirVariable = "KITE_DATA_DIR"});
  ScopedEnv other("LONGSHOT_DATA_DIR", "/tmp/other");
  ScopedEnv own("KITE_DATA_DIR", nullptr);
  // Gives the lookup a definite next place to go, so the expected path does not depend on the
  // machine's own settings.
  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg");
  EXPECT_EQ(DataFolder::FromEnvironment(), "/tmp/xdg/kite");
  AppInfo::Set(before);
}

TEST(DataFolderTest, EnsureMakesTheWholePath) {
  TempFolder folder;
  DataFolder::Set((folder.Path() / "a" / "b" / "c").string());
  EXPECT_TRUE(DataFolder::Ensure());
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "a" / "b" / "c"));
  // A folder that already exists counts as success too.
  EXPECT_TRUE(DataFolder::Ensure());
  DataFolder::Set("");
}

} // namespace
