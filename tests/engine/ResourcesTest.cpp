// The resource folder: which paths it accepts, and how it reads and caches documents.

#include "EngineTestSupport.h"

#include "engine/io/Resources.h"

#include <gmock/gmock.h>

using namespace eng;
using namespace enginetest;
using ::testing::HasSubstr;

namespace {

// Checks path rules on plain strings, then the reading, refusing and caching of JSON documents in
// a temporary folder. Document tests write files beneath the root, load them by a path without
// extension, and look at both the returned pointer and the error text: null with an empty error
// means missing, null with a message means refused or broken. The cache is shared through static
// calls, and setting the root empties it, so the fixture gives each document test a fresh start.
struct PathCase {
  std::string path;
  std::string refusal; // a part of the reason, or empty when the path is fine
};

// Needs no folder on disk, since the check is given nothing but the text of the path.
class CheckPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(CheckPathTest, RefusesPathsThatLeaveTheFolder) {
  const PathCase& c = GetParam();
  // The result is the reason for refusal, so an empty string means the path is accepted.
  const std::string refused = Resources::CheckPath(c.path);
  if (c.refusal.empty()) {
    EXPECT_EQ(refused, "");
  } else {
    EXPECT_THAT(refused, HasSubstr(c.refusal));
  }
}

// Two dots count only as a whole part: "a/..b" is accepted, while "a/../b" is refused even though
// it would end up inside the folder. The last case passes its length so that the zero byte and the
// "b" after it are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPathTest,
    ::testing::Values(PathCase{"Scenes/Main", ""}, PathCase{"a", ""}, PathCase{"Data/Tables/Shop", ""},
                      PathCase{"..hidden/x", ""}, PathCase{"a/..b", ""}, PathCase{"a/b..", ""},
                      PathCase{"a/./b", ""}, PathCase{"", "empty"}, PathCase{"/etc/passwd", "absolute"},
                      PathCase{"/", "absolute"}, PathCase{"C:/Windows", "absolute"}, PathCase{"..", "leaves"},
                      PathCase{"../x", "leaves"}, PathCase{"a/../b", "leaves"}, PathCase{"a/..", "leaves"},
                      PathCase{"a/b/../../..", "leaves"}, PathCase{"a\\b", "backslash"},
                      PathCase{"..\\x", "backslash"}, PathCase{std::string("a\0b", 3), "NUL"}),
    [](const ::testing::TestParamInfo<PathCase>& info) {
      // GoogleTest needs unique names made of letters, digits and underscores, so punctuation is
      // spelled out and the expected outcome goes in front.
      std::string name = info.param.refusal.empty() ? "Takes_" : "Refuses_";
      if (info.param.path.empty())
        name += "Empty";
      // For example "a/..b" becomes "Takes_a_DotDotb". A character with no branch is dropped, so
      // "C:/Windows" becomes "Refuses_C_Windows".
      for (char c : info.param.path) {
        if (c == '.')
          name += "Dot";
        else if (c == '/')
          name += "_";
        else if (c == '\\')
          name += "Backslash";
        else if (c == '\0')
          name += "Nul";
        else if (std::isalnum(static_cast<unsigned char>(c)))
          name += c;
      }
      return name;
    });

class ResourcesTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot(folder.Path());
  }
  TempFolder folder;
};

TEST_F(ResourcesTest, ReadsDocumentsAndSaysWhyOneCannotBeRead) {
  folder.Write("Data/Good.json", R"({"answer": 42})");
  folder.Write("Data/Bad.json", "{\"answer\": ");
  // The length keeps the two zero bytes at the end, which a plain literal would lose.
  folder.Write("Data/Binary.json", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
  // A folder that carries a document's name; it must be treated as missing, not as a broken file.
  std::filesystem::create_directories(folder.Path() / "Data/Folder.json");

  // Starts with old text to show that a successful load clears the error.
  std::string error = "stale";
  auto good = Resources::LoadDocument("Data/Good", error);
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(error, "");
  EXPECT_EQ((*good)["answer"], 42);

  for (const char* broken : {"Data/Bad", "Data/Binary"}) {
    EXPECT_EQ(Resources::LoadDocument(broken, error), nullptr);
    EXPECT_THAT(error, HasSubstr(std::string(broken) + ".json"));
    EXPECT_THAT(error, HasSubstr("not valid JSON"));
  }
  for (const char* missing : {"Data/Missing", "Data/Folder"}) {
    // Filled again before each call, so an empty error afterwards was set by that call.
    error = "stale";
    EXPECT_EQ(Resources::LoadDocument(missing, error), nullptr);
    EXPECT_EQ(error, "") << missing << " counts as missing, which is not an error";
  }
  // The file does exist under the root's neighbour path only in form; the path is refused for its
  // shape, and unlike a missing document this gives a reason.
  EXPECT_EQ(Resources::LoadDocument("../Data/Good", error), nullptr);
  EXPECT_THAT(error, HasSubstr("leaves"));
}

// The documents a load read are those cached since the folder was set: the new try's benchmark
// parses exactly these as its floor, so a missing or a stale entry would skew it.
TEST_F(ResourcesTest, TheCacheListsTheDocumentsReadSinceTheFolderWasSet) {
  folder.Write("Data/One.json", "{}");
  folder.Write("Data/Two.json", "[]");
  folder.Write("Data/Broken.json", "{");
  std::string error;
  ASSERT_TRUE(Resources::LoadDocument("Data/One", error));
  EXPECT_FALSE(Resources::LoadDocument("Data/Broken", error));
  EXPECT_FALSE(Resources::LoadDocument("Data/Missing", error));
  // The pointer to "One" was dropped right after loading, yet the document is still listed, so the
  // cache holds it by itself. Broken and missing documents leave no entry.
  EXPECT_EQ(Resources::CachedDocuments(), std::vector<std::string>{"Data/One"});
  // Setting the same folder again is enough to empty the cache.
  Resources::SetRoot(folder.Path());
  EXPECT_TRUE(Resources::CachedDocuments().empty());
  ASSERT_TRUE(Resources::LoadDocument("Data/Two", error));
  EXPECT_EQ(Resources::CachedDocuments(), std::vector<std::string>{"Data/Two"});
}

TEST_F(ResourcesTest, RefusesDocumentsTooLargeOrTooDeepWithAMessageNamingTheFile) {
  struct Refused {
    const char* path;
    std::string text;
    const char* says;
  };
  // Both numbers lie beyond the range of a double, about 1.8e308. The deep case nests 200 arrays
  // against a limit of 128, and the large one passes the size limit by its four brackets and
  // quotes.
  const Refused cases[] = {
      {"Data/Overflow", R"({"gravity": 1e400})", "1e400"},
      {"Data/NegativeOverflow", "[-2e308]", "-2e308"},
      {"Data/Deep", std::string(200, '[') + std::string(200, ']'), "nested deeper than 128 levels"},
      {"Data/Large", "[\"" + std::string(Resources::MaxDocumentBytes, 'x') + "\"]", "larger than 4 MB"},
  };
  for (const Refused& c : cases) {
    folder.Write(std::string(c.path) + ".json", c.text);
    std::string error;
    EXPECT_EQ(Resources::LoadDocument(c.path, error), nullptr) << c.path;
    EXPECT_THAT(error, HasSubstr(std::string(c.path) + ".json")) << c.path;
    EXPECT_THAT(error, HasSubstr(c.says)) << c.path;
  }
}

TEST_F(ResourcesTest, BracketsInsideTextDoNotCountAsNesting) {
  // Each run of 300 brackets is past the nesting limit if counted. The escaped quote between them
  // catches a scanner that takes it for the end of the text and counts the second run.
  const std::string brackets = std::string(300, '[') + "\\\"" + std::string(300, '{');
  folder.Write("Data/Text.json", R"({"text": ")" + brackets + R"(", "deep": [[[1]]]})");
  std::string error;
  auto document = Resources::LoadDocument("Data/Text", error);
  ASSERT_NE(document, nullptr) << error;
  // The escaped quote is two characters in the file but one once parsed: 300 + 1 + 300.
  EXPECT_EQ((*document)["text"].get<std::string>().size(), 601u);
}

TEST_F(ResourcesTest, KeepsADocumentOnceReadUntilTheRootChanges) {
  folder.Write("Data/Doc.json", R"({"v": 1})");
  std::string error;
  auto first = Resources::LoadDocument("Data/Doc", error);
  folder.Write("Data/Doc.json", R"({"v": 2})");
  auto second = Resources::LoadDocument("Data/Doc", error);
  // Compares pointers: the second load must return the same document, although the file has
  // changed in between.
  EXPECT_EQ(first, second);

  // Both handles have to go before UnloadUnused, or the document would still be in use and stay
  // cached with the value 1.
  first.reset();
  second.reset();
  Resources::UnloadUnused();
  auto reread = Resources::LoadDocument("Data/Doc", error);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ((*reread)["v"], 2) << "a document nobody holds is read again";

  TempFolder other;
  other.Write("Data/Doc.json", R"({"v": 3})");
  Resources::SetRoot(other.Path());
  EXPECT_EQ(Resources::Root(), other.Path());
  // The reread document from the old root is still held here, but it must not be returned for the
  // same path under the new root.
  EXPECT_EQ((*Resources::LoadDocument("Data/Doc", error))["v"], 3);
}

TEST_F(ResourcesTest, ExistsChecksThePathAndTheExtension) {
  folder.Write("Audio/hit.wav", "RIFF");
  folder.Write("Scenes/Main.json", "{}");
  EXPECT_TRUE(Resources::Exists("Scenes/Main"));
  EXPECT_FALSE(Resources::Exists("Scenes/Other"));
  EXPECT_TRUE(Resources::Exists("Audio/hit", ".wav"));
  // Without an extension the check looks for a .json file, so the .wav beside it does not count.
  EXPECT_FALSE(Resources::Exists("Audio/hit"));
  // The path would lead to a file that exists, but it is refused for its ".." part before that
  // matters.
  EXPECT_FALSE(Resources::Exists("Scenes/../Scenes/Main"));
  EXPECT_FALSE(Resources::Exists((folder.Path() / "Scenes/Main").string())) << "absolute paths are refused";
  EXPECT_EQ(Resources::FileFor("Scenes/Main", ".json"), folder.Path() / "Scenes/Main.json");
}

} // namespace
