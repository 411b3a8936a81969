/*
 * Pins down the JSON text that values are saved as, what is accepted when reading it back, and the
 * small helpers for files, random picks and scene objects. The JSON tests write values with
 * ToJson, read them with FromJson or FromJsonOrNull, and expect JsonError for anything outside the
 * strict rules. Two local record types and the profile's Kid supply nested, optional and
 * list-valued data. The scene tests at the end work on the engine's global state, so they reset it
 * before and after use.
 */
#include "game/persistence/Utils.h"
#include "game/persistence/Profile.h"

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kid = Profile::Kid;

// Stored as its number, counted from zero, so Tuesday is written as 2.
enum class Day { Sunday, Monday, Tuesday };

// Field names out of alphabetical order, so a writer that sorts keys is caught.
struct Sample {
  int Zebra = 1;
  std::string Apple = "x";
  std::vector<int> Middle;
  // Written as null when empty, not left out of the record.
  std::optional<int> Maybe;
  Day When = Day::Monday;
  bool operator==(const Sample&) const = default;
  // The expected texts below follow the order of this list, which matches the order of
  // declaration.
  LONGSHOT_JSON_FIELDS(Sample, Zebra, Apple, Middle, Maybe, When)
};

struct Nested {
  Sample Inner;
  // A std::map is ordered by key, so counters given as b, a are written as a, b whatever the order
  // of insertion.
  std::map<std::string, uint64_t> Counters;
  std::vector<Kid> Kids;
  bool operator==(const Nested&) const = default;
  LONGSHOT_JSON_FIELDS(Nested, Inner, Counters, Kids)
};

TEST(UtilsToJson, WritesEachShapeCompactWithFieldsInDeclarationOrder) {
  struct Case {
    // Already converted when the table is built, so one table can hold results from many argument
    // types.
    std::string written;
    std::string expected;
  };
  // The largest uint64_t must come out digit for digit; passing through a signed number or a
  // double would change it. Kids that set only some members still write all three, so Kid{.Id =
  // "a"} includes Place -1 and Seen false.
  const std::vector<Case> cases = {
      {Utils::ToJson(true), "true"},
      {Utils::ToJson(-5), "-5"},
      {Utils::ToJson(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
      {Utils::ToJson(std::numeric_limits<int>::min()), "-2147483648"},
      {Utils::ToJson(0.5), "0.5"},
      {Utils::ToJson(std::string("a\"b\n")), R"("a\"b\n")"},
      {Utils::ToJson("literal"), R"("literal")"},
      {Utils::ToJson(Day::Tuesday), "2"},
      {Utils::ToJson(std::chrono::Saturday), "6"},
      {Utils::ToJson(std::chrono::Sunday), "0"},
      {Utils::ToJson(std::vector<int>{1, 2, 3}), "[1,2,3]"},
      {Utils::ToJson(std::vector<std::string>{}), "[]"},
      {Utils::ToJson(nullptr), "null"},
      {Utils::ToJson(std::optional<int>()), "null"},
      {Utils::ToJson(std::vector<Kid>{Kid{.Id = "a"}, Kid{.Place = 3, .Id = "b", .Seen = true}}),
       R"([{"Place":-1,"Id":"a","Seen":false},{"Place":3,"Id":"b","Seen":true}])"},
      {Utils::ToJson(Sample{}), R"({"Zebra":1,"Apple":"x","Middle":[],"Maybe":null,"When":1})"},
      {Utils::ToJson(Nested{.Inner = {}, .Counters = {{"b", 2}, {"a", 1}}, .Kids = {}}),
       R"({"Inner":{"Zebra":1,"Apple":"x","Middle":[],"Maybe":null,"When":1},"Counters":{"a":1,"b":2},"Kids":[]})"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.written, c.expected);
}

TEST(UtilsToJson, IndentedOnlyWhenAsked) {
  EXPECT_EQ(Utils::ToJson(std::vector<int>{1}).find('\n'), std::string::npos);
  EXPECT_NE(Utils::ToJson(std::vector<int>{1}, JsonFormatting::Indented).find('\n'), std::string::npos);
}

TEST(UtilsToJson, TextThatIsNotUtf8StillWritesParsableJson) {
  // The byte 0xFF cannot occur in UTF-8. Writing replaces it with U+FFFD, the three bytes EF BF
  // BD, so that one character is lost but the text can still be read.
  const std::string written = Utils::ToJson(std::string("ok\xff"));
  EXPECT_EQ(Utils::FromJson<std::string>(written), "ok\xEF\xBF\xBD");
}

TEST(UtilsFromJson, RoundTripsEveryStoredKind) {
  EXPECT_EQ(Utils::FromJson<uint64_t>(Utils::ToJson(std::numeric_limits<uint64_t>::max())),
            std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(Utils::FromJson<int>(Utils::ToJson(std::numeric_limits<int>::min())),
            std::numeric_limits<int>::min());
  // Compared for exact equality, so the writer must give enough digits to restore the same double.
  // One third has no finite decimal form, and -2.5e-308 lies close to the smallest normal
  // magnitude.
  for (double d : {0.1, 1.0 / 3.0, 1e300, -2.5e-308, 63'900'000'000.25})
    EXPECT_EQ(Utils::FromJson<double>(Utils::ToJson(d)), d);
  EXPECT_EQ(Utils::FromJson<std::string>(Utils::ToJson(std::string("€ \t \"q\" \\"))), "€ \t \"q\" \\");
  EXPECT_EQ(Utils::FromJson<std::chrono::weekday>(Utils::ToJson(std::chrono::Wednesday)),
            std::chrono::Wednesday);
  // Every member of Inner differs from its default, so a field lost on the way would come back as
  // the default and fail the comparison. Maybe is 0 to tell a stored zero from an absent value.
  const Nested nested{.Inner = {.Zebra = -4, .Apple = "", .Middle = {7, 8}, .Maybe = 0, .When = Day::Sunday},
                      .Counters = {{"x", 18446744073709551615ull}},
                      .Kids = {Kid{.Place = 2, .Id = "c", .Seen = true}}};
  EXPECT_EQ(Utils::FromJson<Nested>(Utils::ToJson(nested)), nested);
}

// Whether FromJson<V> accepts the text.
template <class V>
bool Reads(std::string_view text) {
  // Only JsonError counts as a refusal; another exception type escapes and fails the calling test.
  try {
    Utils::FromJson<V>(text);
    return true;
  } catch (const JsonError&) {
    return false;
  }
}

TEST(UtilsFromJson, ReadsOnlyWhatTheStrictRulesAllow) {
  struct Case {
    // Only a label for the failure message; the type really read is the one given to Reads in the
    // same row.
    const char* target;
    std::string text;
    // Every Reads<V> has this same signature, which lets one table mix target types.
    bool (*reads)(std::string_view);
    bool expected;
  };
  // Integers take no fraction or exponent, even for whole values such as 5.0 or 1e2, while a
  // double accepts 1. Range limits are tested on both sides: 2147483647 reads as int and
  // 2147483648 does not. The text with zero bytes is built with its length, since otherwise it
  // would end at the first zero and be a plain, acceptable 5. Weekday 7 is refused although
  // std::chrono::weekday itself takes 7 as Sunday. Null items are refused in a list of numbers but
  // accepted in a list of records.
  const std::vector<Case> cases = {
      {"int", "5", Reads<int>, true},
      {"int", "-5", Reads<int>, true},
      {"int", " 7 \n", Reads<int>, true},
      {"int", "\"5\"", Reads<int>, false},
      {"int", "\"abc\"", Reads<int>, false},
      {"int", "5.5", Reads<int>, false},
      {"int", "5.0", Reads<int>, false},
      {"int", "1e2", Reads<int>, false},
      {"int", "2147483647", Reads<int>, true},
      {"int", "2147483648", Reads<int>, false},
      {"int", "-2147483648", Reads<int>, true},
      {"int", "-2147483649", Reads<int>, false},
      {"int", "null", Reads<int>, false},
      {"int", "", Reads<int>, false},
      {"int", "true", Reads<int>, false},
      {"int", "[5]", Reads<int>, false},
      {"int", "5 6", Reads<int>, false},
      {"int", "5,", Reads<int>, false},
      {"int", std::string("5\0\0x", 4), Reads<int>, false},
      {"uint64", "18446744073709551615", Reads<uint64_t>, true},
      {"uint64", "18446744073709551616", Reads<uint64_t>, false},
      {"uint64", "-1", Reads<uint64_t>, false},
      {"uint64", "0", Reads<uint64_t>, true},
      {"bool", "false", Reads<bool>, true},
      {"bool", "1", Reads<bool>, false},
      {"bool", "\"true\"", Reads<bool>, false},
      {"bool", "null", Reads<bool>, false},
      {"double", "1", Reads<double>, true},
      {"double", "-1.5e3", Reads<double>, true},
      {"double", "\"1.5\"", Reads<double>, false},
      {"double", "NaN", Reads<double>, false},
      {"double", "null", Reads<double>, false},
      {"text", "\"\"", Reads<std::string>, true},
      {"text", "5", Reads<std::string>, false},
      {"text", "\"\xff\"", Reads<std::string>, false},
      {"enum", "1", Reads<Day>, true},
      {"enum", "\"Monday\"", Reads<Day>, false},
      {"weekday", "6", Reads<std::chrono::weekday>, true},
      {"weekday", "7", Reads<std::chrono::weekday>, false},
      {"weekday", "-1", Reads<std::chrono::weekday>, false},
      {"int list", "[]", Reads<std::vector<int>>, true},
      {"int list", "[1,null]", Reads<std::vector<int>>, false},
      {"int list", "[1,\"2\"]", Reads<std::vector<int>>, false},
      {"int list", "{}", Reads<std::vector<int>>, false},
      {"int list", "[1,2", Reads<std::vector<int>>, false},
      {"kid list", "[null,{\"Id\":\"a\"}]", Reads<std::vector<Kid>>, true},
      {"kid list", "[{\"Place\":\"x\"}]", Reads<std::vector<Kid>>, false},
      {"kid list", "[{\"Place\":1.5}]", Reads<std::vector<Kid>>, false},
      {"kid", "{}", Reads<Kid>, true},
      {"kid", "{\"Place\":null}", Reads<Kid>, false},
      {"kid", "{\"Id\":null}", Reads<Kid>, true},
      {"kid", "[]", Reads<Kid>, false},
      {"kid", "{\"$type\":\"Other, Game\",\"Id\":\"a\",\"Extra\":[1]}", Reads<Kid>, true},
      {"kid", "{\"Id\":\"a\"", Reads<Kid>, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.reads(c.text), c.expected) << c.target << " from " << c.text;
}

TEST(UtilsFromJson, RecordsKeepDefaultsForMissingMembersAndIgnoreUnknownOnes) {
  // "$type" and "Colour" match no member and are skipped; Place and Id are missing and keep -1 and
  // an empty text.
  const Kid kid = Utils::FromJson<Kid>(R"({"$type":"Profile+Kid, Assembly","Seen":true,"Colour":"red"})");
  EXPECT_EQ(kid, (Kid{.Place = -1, .Id = "", .Seen = true}));
  // Null leaves a text member empty, whereas the table above refuses null for the number Place.
  EXPECT_EQ(Utils::FromJson<Kid>(R"({"Id":null,"Place":4})"), (Kid{.Place = 4, .Id = "", .Seen = false}));
  EXPECT_EQ(Utils::FromJson<Sample>(R"({"Maybe":null})").Maybe, std::nullopt);
  EXPECT_EQ(Utils::FromJson<Sample>(R"({"Maybe":3})").Maybe, 3);
}

TEST(UtilsFromJson, NullItemsOfRecordListsAreDropped) {
  const auto kids = Utils::FromJson<std::vector<Kid>>(R"([null,{"Id":"a"},null,{"Id":"b"}])");
  // Fatal, because the next lines index both items.
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[0].Id, "a");
  EXPECT_EQ(kids[1].Id, "b");
}

// FromJsonOrNull turns null or blank text into nullopt only for types that can be absent, here
// lists and records. For an int it throws all the same, and plain FromJson throws even for a list,
// so a caller that accepts an absent value has to use the OrNull form.
TEST(UtilsFromJson, NullOrNothingIsAbsentForNullableTypesAndAnErrorForValueTypes) {
  for (std::string_view text : {"null", "", "  \n"}) {
    EXPECT_EQ(Utils::FromJsonOrNull<std::vector<std::string>>(text), std::nullopt) << text;
    EXPECT_EQ(Utils::FromJsonOrNull<Kid>(text), std::nullopt) << text;
    EXPECT_THROW(Utils::FromJsonOrNull<int>(text), JsonError) << text;
    EXPECT_THROW(Utils::FromJson<std::vector<std::string>>(text), JsonError) << text;
  }
}

TEST(UtilsFromJson, ErrorNamesWhereInsideTheValueItFailed) {
  try {
    // The first record is valid, as all its members may be missing, so the path has to point at
    // index 1 and its member: [1].Place.
    Utils::FromJson<std::vector<Kid>>(R"([{},{"Place":"x"}])");
    // Reached only when the read above did not throw.
    FAIL() << "read a text as a place";
  } catch (const JsonError& error) {
    EXPECT_NE(std::string(error.what()).find("[1].Place"), std::string::npos) << error.what();
  }
}

TEST(UtilsCopy, IsDeepAndMayChangeTheType) {
  std::vector<Kid> kids = {Kid{.Id = "a"}};
  std::vector<Kid> copy = Utils::Copy<std::vector<Kid>>(kids);
  copy[0].Seen = true;
  EXPECT_FALSE(kids[0].Seen);
  EXPECT_EQ(Utils::Copy<uint64_t>(250), 250u);
  EXPECT_THROW(Utils::Copy<int>(std::string("a")), JsonError);
  // The copy obeys the same range rules as reading JSON; a plain cast would instead wrap -1 to
  // 18446744073709551615.
  EXPECT_THROW(Utils::Copy<uint64_t>(-1), JsonError);
}

TEST(UtilsFiles, ListsFilesOfEveryLevelWithoutExtension) {
  TempDataFolder data;
  const std::string root = data.Path() + "/assets";
  // WriteBytes creates the parent folders, so the tree needs no other preparation.
  WriteBytes(root + "/a.json", "{}");
  WriteBytes(root + "/sub/b.txt", "");
  WriteBytes(root + "/sub/deeper/c", "");
  WriteBytes(root + "/d.tar.gz", "");
  // A folder whose name looks like a file with an extension must not be listed.
  std::filesystem::create_directories(root + "/empty.dir");
  std::vector<std::string> names = Utils::GetAllFilesInInnerDictionary(root);
  // Directory iteration has no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  // Only the last extension goes: d.tar.gz becomes d.tar, and c, which has none, stays as it is.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d.tar"}));
}

TEST(UtilsFiles, NoFolderGivesAnEmptyList) {
  TempDataFolder data;
  WriteBytes(data.Path() + "/file", "x");
  EXPECT_TRUE(Utils::GetAllFilesInInnerDictionary(data.Path() + "/missing").empty());
  // A path that names a file instead of a folder also gives an empty list rather than an
  // exception.
  EXPECT_TRUE(Utils::GetAllFilesInInnerDictionary(data.Path() + "/file").empty());
}

TEST(UtilsRandomElement, DrawsEveryElementAboutEquallyOften) {
  // A fixed seed makes the draws repeatable, so the tolerance below cannot fail by chance from run
  // to run.
  eng::Random::Seed(1234);
  const std::vector<int> list = {10, 20, 30, 40};
  std::map<int, int> seen;
  for (int i = 0; i < 4000; ++i)
    ++seen[Utils::RandomElement(list)];
  // An element that was never drawn would have no entry in the map, and the loop below would not
  // notice it.
  ASSERT_EQ(seen.size(), 4u);
  // 4000 draws over four elements give 1000 each on average, with a standard deviation of about
  // 27, so 150 leaves wide room for an even draw and still catches a clear bias.
  for (const auto& [value, count] : seen)
    EXPECT_NEAR(count, 1000, 150) << value;
}

TEST(UtilsRandomElement, GivesTheElementItselfAndRefusesAnEmptyList) {
  std::vector<int> single = {5};
  // The result is a reference into the list, so assigning to it changes the list's own element.
  Utils::RandomElement(single) = 6;
  EXPECT_EQ(single[0], 6);
  std::vector<int> empty;
  EXPECT_THROW(Utils::RandomElement(empty), std::out_of_range);
}

} // namespace

// ---- scene helpers ----

#include "engine/core/Engine.h"

namespace {

struct FacingCase {
  eng::Vec3 target;
  // Degrees added to the direction of the target.
  float offset;
  float expectedZ; // degrees in [0, 360)
};

// The engine is reached through static calls and shared by the tests of one process, so it is
// reset on both sides of each case to keep objects from leaking between them.
class RotateZExtraOffsetTest : public ::testing::TestWithParam<FacingCase> {
protected:
  void SetUp() override { eng::Engine::Reset(); }
  void TearDown() override { eng::Engine::Reset(); }
};

TEST_P(RotateZExtraOffsetTest, FacesThePointPlusTheOffset) {
  eng::GameObject* eye = eng::Engine::CreateObject("Eye");
  eye->GetTransform().SetPosition({1.f, 1.f, 0.f});
  // The angle runs counterclockwise from the x axis, taken from the eye at (1, 1). Target (1, 3)
  // lies in direction (0, 2), which is 90 degrees, and an offset of -90 brings it to 0. Target (2,
  // 0, 5) lies in direction (1, -1), which is -45 and reads as 315.
  Utils::RotateZExtraOffset(eye->GetTransform(), GetParam().target, GetParam().offset);
  const eng::Vec3 euler = eye->GetTransform().EulerAngles();
  // Stays zero even for the target at z = 5: only rotation about z is allowed.
  EXPECT_NEAR(euler.x, 0.f, 1e-3f);
  EXPECT_NEAR(euler.y, 0.f, 1e-3f);
  // A plain difference with no wrap-around, so 359.98 would fail where 0 is expected although the
  // directions almost agree.
  EXPECT_NEAR(euler.z, GetParam().expectedZ, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Utils, RotateZExtraOffsetTest,
                         ::testing::Values(FacingCase{{2.f, 1.f, 0.f}, 0.f, 0.f},   // to the right
                                           FacingCase{{1.f, 3.f, 0.f}, 0.f, 90.f},  // straight up
                                           FacingCase{{0.f, 1.f, 0.f}, 0.f, 180.f}, // to the left
                                           FacingCase{{1.f, 3.f, 0.f}, -90.f, 0.f}, // the eyes' offset
                                           FacingCase{{2.f, 0.f, 5.f}, 0.f, 315.f}),
                         [](const ::testing::TestParamInfo<FacingCase>& info) {
                           // Test names must be unique, and two cases share the target (1, 3, 0),
                           // so the offset is part of the name. That case with offset -90 becomes
                           // Towards100_300_0OffsetMinus9000.
                           const FacingCase& c = info.param;
                           auto num = [](double v) {
                             // GoogleTest names cannot contain a minus sign or a decimal point, so
                             // values are scaled to whole hundredths and the sign is spelled out.
                             // Values that round to the same hundredth would give the same text.
                             const long n = std::lround(v * 100);
                             return (n < 0 ? "Minus" : "") + std::to_string(std::labs(n));
                           };
                           return "Towards" + num(c.target.x) + "_" + num(c.target.y) + "_" +
                                  num(c.target.z) + "Offset" + num(c.offset);
                         }); // z is ignored

TEST(ClearChildObjects, DestroysEveryChildAtTheEndOfTheFrame) {
  // There is no fixture here, so the test resets the engine itself. It uses only non-fatal checks,
  // so a failed one still lets it reach the reset at the end.
  eng::Engine::Reset();
  eng::GameObject* parent = eng::Engine::CreateObject("Parent");
  // A Ref tests false once its object is destroyed, which a raw pointer could not show.
  std::vector<eng::Ref<eng::GameObject>> children;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* child = eng::Engine::CreateObject("Child");
    child->GetTransform().SetParent(&parent->GetTransform());
    children.emplace_back(child);
  }
  Utils::ClearChildObjects(parent->GetTransform());
  // Destruction is deferred: right after the call the child still exists, and code running later
  // in the same frame can still meet it.
  EXPECT_TRUE(children[0]) << "not before the frame ends";
  // One step completes the frame, and with it the pending destruction.
  eng::Engine::Step(1.0 / 60);
  for (const auto& child : children)
    EXPECT_FALSE(child);
  // The parent must also have dropped its links to the children, not just outlived them.
  EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
  eng::Engine::Reset();
}

} // namespace
