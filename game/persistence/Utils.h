#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Transform;
namespace ui {
class Canvas;
}
} // namespace eng

// The save files' error: the text is not JSON, or not a value of the asked type.
using JsonError = eng::JsonError;

// How much room JSON text takes: the save files are always written compact.
enum class JsonFormatting { None, Indented };

// The game's shared helpers: the one place where values become JSON text and back (the profile and
// the preferences both go through here), file listing, and picking a random list element.
class Utils {
public:
  // The JSON text of a value: records as objects of their fields in declaration order, enumerations
  // as their integers, lists as arrays. Throws nothing but out-of-memory; text that is not UTF-8 is
  // written with U+FFFD in place of the bad bytes, so the file still parses.
  template <class V>
  static std::string ToJson(const V& value, JsonFormatting formatting = JsonFormatting::None) {
    eng::SaveWriter document;
    eng::WriteSaved(document, value);
    return Dump(document, formatting);
  }

  // The value a JSON text holds. Throws JsonError when the text is not JSON, holds more than one
  // value, or its value is not a V under the save rules of eng::Fields (engine/core/Fields.h), a null
  // included.
  template <class V>
  static V FromJson(std::string_view text) {
    std::optional<V> value = FromJsonOrNull<V>(text);
    if (!value)
      throw JsonError("expected a value, found null");
    return std::move(*value);
  }

  // As FromJson, except that null (or a text holding nothing but spaces) gives nothing for the types
  // the save format lets be null: text, lists, maps and records. Value types still throw.
  template <class V>
  static std::optional<V> FromJsonOrNull(std::string_view text) {
    const eng::SaveReader document = Parse(text);
    if (document.is_null()) {
      if constexpr (eng::IsOptional<V>::value)
        return V{};
      else if constexpr (eng::IsSavedValueType<V>)
        throw JsonError("expected a value, found null");
      else
        return std::nullopt;
    }
    V value{};
    eng::ReadSaved(document, value);
    return value;
  }

  // As FromJsonOrNull, except that a list keeps its readable items: an item that is not an Item
  // under the save rules is left out and described in `dropped` ("[3]: expected a text, found 5"),
  // so one damaged record costs that record alone, and a list whose text breaks off (cut short, or
  // a damaged byte the parser refuses) keeps the items before the break. Other types read exactly
  // as FromJsonOrNull.
  template <class V>
  static std::optional<V> FromJsonKeepingGoodItems(std::string_view text, std::vector<std::string>& dropped) {
    if constexpr (eng::IsVector<V>::value) {
      bool cut = false;
      const eng::SaveReader document = ParseListKeepingItsStart(text, cut);
      if (!document.is_array())
        return FromJsonOrNull<V>(text);
      if (cut)
        dropped.push_back("[" + std::to_string(document.size()) + "] on: the list breaks off there");
      V value;
      std::size_t index = 0;
      for (const eng::SaveReader& item : document) {
        using Item = typename V::value_type;
        // A null item is dropped without complaint, as in a whole list (engine/core/Fields.h).
        if (item.is_null() && !eng::IsSavedValueType<Item> && !eng::IsOptional<Item>::value) {
          ++index;
          continue;
        }
        try {
          Item read{};
          eng::ReadSaved(item, read);
          value.push_back(std::move(read));
        } catch (const JsonError& error) {
          dropped.push_back("[" + std::to_string(index) + "]: " + error.what());
        }
        ++index;
      }
      return value;
    } else {
      return FromJsonOrNull<V>(text);
    }
  }

  // Whether a text holds nothing but null (or nothing at all): an absent value, not a damaged one.
  static bool IsNullText(std::string_view text);

  // A deep copy made through JSON, which may also change the type (an int into an unsigned 64-bit
  // int). Throws JsonError when the JSON of `source` is not a V.
  template <class V, class A>
  static V Copy(const A& source) {
    return FromJson<V>(ToJson(source));
  }

  // The names, without extension, of every file in the folder and all its subfolders, sorted by
  // path; empty when the folder does not exist. Parts it cannot list are logged and skipped.
  static std::vector<std::string> GetAllFilesInInnerDictionary(const std::string& path);

  // A uniformly chosen element, its index drawn from the game's random source. Throws
  // std::out_of_range for an empty list.
  template <class List>
  static decltype(auto) RandomElement(List& list) {
    const auto count = std::size(list);
    if (count == 0)
      throw std::out_of_range("RandomElement of an empty list");
    return list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(count)))];
  }

  // ----------------------------------------------------------------------------------------------
  // Scene helpers.
  // ----------------------------------------------------------------------------------------------

  // Where a world point shows on a canvas: projected with the main camera, then given in the
  // canvas's own units from its centre (z = 0), so an element anchored at the centre with this
  // anchored position sits over the world point. Zero without a main camera.
  static eng::Vec3 WorldToUISpace(const eng::ui::Canvas& canvas, const eng::Vec3& worldPos);
  // Turns the transform about z to face a point, plus an offset in degrees (the monsters' eyes
  // use -90 because their art looks up).
  static void RotateZExtraOffset(eng::Transform& transform, const eng::Vec3& pos, float offset);
  // Destroys every child object of the transform at the end of the frame.
  static void ClearChildObjects(eng::Transform& transform);

private:
  // The document a text holds, null for a text with nothing in it; throws JsonError with the
  // parser's reason.
  static eng::SaveReader Parse(std::string_view text);
  // As Parse, except that a list the parser refuses (a file cut short, a damaged byte) gives the
  // items before the damage, with `cut` set; throws when not even that much can be read.
  static eng::SaveReader ParseListKeepingItsStart(std::string_view text, bool& cut);
  // The text of a document, compact or indented.
  static std::string Dump(const eng::SaveWriter& document, JsonFormatting formatting);
};
