// One record's Reflect serving authored data and saves: the same declaration is read strictly from
// data, written to a save in its listed order with enums as integers, and read back under the save
// rules.

#include "engine/core/Fields.h"
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace eng;

namespace {
enum class Season { Spring, Summer, Autumn, Winter };
} // namespace

ENG_ENUM_NAMES(Season, Spring, Summer, Autumn, Winter);

namespace {

// Field names out of alphabetical order, so a writer that sorts keys is caught.
struct Camp {
  int tents = 1;
  std::string name = "base";
  Season season = Season::Spring;
  std::vector<int> marks;
  std::optional<int> best;
  std::map<std::string, int> stock;

  void Reflect(Fields& fields) {
    fields.Field("tents", tents);
    fields.Field("name", name);
    fields.Field("season", season);
    fields.Field("marks", marks);
    fields.Field("best", best);
    fields.Field("stock", stock);
    if (tents < 0)
      fields.Context().Fail("a camp has no fewer than zero tents");
  }
};

std::string Written(const Camp& camp) {
  SaveWriter out;
  WriteSaved(out, camp);
  return out.dump();
}

// What reading the text as authored data gives: the camp as a save writes it, or the error.
std::string Loaded(const std::string& text) {
  LoadContext context;
  context.file = "Data/Camps";
  context.field = "Trip.camp";
  try {
    Camp camp;
    ReadValue(nlohmann::json::parse(text), camp, context);
    return Written(camp);
  } catch (const LoadError& error) {
    return error.what();
  }
}

// What reading the text as a save gives: the camp as a save writes it, or the error.
std::string ReadBack(const std::string& text) {
  try {
    Camp camp;
    ReadSaved(SaveReader::parse(text), camp);
    return Written(camp);
  } catch (const JsonError& error) {
    return error.what();
  }
}

TEST(Fields, OneDeclarationLoadsFromDataAndRoundTripsThroughASave) {
  const std::string data =
      R"({"stock": {"rope": 2}, "best": 7, "marks": [4, 5], "season": "Autumn", "name": "ridge", "tents": 3})";
  const std::string saved =
      R"({"tents":3,"name":"ridge","season":2,"marks":[4,5],"best":7,"stock":{"rope":2}})";
  EXPECT_EQ(Loaded(data), saved) << "listed order, and the enum named in data is saved as its number";
  EXPECT_EQ(ReadBack(saved), saved);
  EXPECT_EQ(Written(Camp{}), R"({"tents":1,"name":"base","season":0,"marks":[],"best":null,"stock":{}})");
}

TEST(Fields, DataIsReadStrictlyAndSavesByTheSaveRules) {
  struct Case {
    const char* what;
    std::string text;
    std::string loaded; // the camp as written, or the load error
    std::string read;   // the same for the text read as a save
  };
  const std::string defaults = Written(Camp{});
  const std::vector<Case> cases = {
      {"unknown member", R"({"tents": 2, "colour": "red"})", "Data/Camps: Trip.camp.colour: unknown field",
       R"({"tents":2,"name":"base","season":0,"marks":[],"best":null,"stock":{}})"},
      {"null text", R"({"name": null})", "Data/Camps: Trip.camp.name: expected text", defaults},
      {"null number", R"({"tents": null})", "Data/Camps: Trip.camp.tents: expected a whole number",
       ".tents: expected a value, found null"},
      {"fraction for a whole number", R"({"tents": 1.5})",
       "Data/Camps: Trip.camp.tents: expected a whole number", ".tents: expected an integer, found 1.5"},
      {"enum by name", R"({"season": "Winter"})",
       R"({"tents":1,"name":"base","season":3,"marks":[],"best":null,"stock":{}})",
       ".season: expected an integer, found \"Winter\""},
      {"enum by number", R"({"season": 3})",
       R"({"tents":1,"name":"base","season":3,"marks":[],"best":null,"stock":{}})",
       R"({"tents":1,"name":"base","season":3,"marks":[],"best":null,"stock":{}})"},
      {"null list item", R"({"marks": [1, null]})", "Data/Camps: Trip.camp.marks[1]: expected a whole number",
       ".marks[1]: expected a value, found null"},
      {"bad map item", R"({"stock": {"rope": "lots"}})",
       "Data/Camps: Trip.camp.stock.rope: expected a whole number",
       ".stock.rope: expected an integer, found \"lots\""},
      {"null optional", R"({"best": null})", defaults, defaults},
      {"refused by the record's own check", R"({"tents": -1})",
       "Data/Camps: a camp has no fewer than zero tents", "a camp has no fewer than zero tents"},
      {"not an object", "[1]", "Data/Camps: Trip.camp: expected an object",
       "expected an object, found a list"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Loaded(c.text), c.loaded) << c.what;
    EXPECT_EQ(ReadBack(c.text), c.read) << c.what;
  }
}

// A record with fields that exist only in authored data.
struct Marker {
  Ref<GameObject> at;
  Vec3 offset{0.f};
  void Reflect(Fields& fields) {
    fields.Field("at", at);
    fields.Field("offset", offset);
  }
};

TEST(Fields, AFieldOnlyDataCanHoldIsRefusedBySaves) {
  SaveWriter out;
  EXPECT_THROW(WriteSaved(out, Marker{}), std::logic_error);
  Marker marker;
  EXPECT_THROW(ReadSaved(SaveReader::parse(R"({"offset": [1, 2, 3]})"), marker), std::logic_error);
}

} // namespace
