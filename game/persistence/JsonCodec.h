#pragma once

#include "game/persistence/JsonError.h"
#include "game/persistence/MacroForEach.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// One public field of a record as it appears in JSON: its name and where it sits in the record.
template <class Record, class Field>
struct JsonField {
  const char* name;
  Field Record::*member;
};

#define LONGSHOT_JSON_FIELD_ENTRY(Type, field)                                                               \
  JsonField<Type, decltype(Type::field)> { #field, &Type::field }

// Declares a record's fields for JSON inside the record, in declaration order, which is the order
// the file holds them in:
//   struct Kid {
//     int Place = -1;
//     std::string Id;
//     LONGSHOT_JSON_FIELDS(Kid, Place, Id)
//   };
// Field types may be anything the codec below reads and writes, other records included.
#define LONGSHOT_JSON_FIELDS(Type, ...)                                                                      \
  static constexpr auto JsonFields() {                                                                       \
    return std::make_tuple(LONGSHOT_FOR_EACH(LONGSHOT_JSON_FIELD_ENTRY, Type, __VA_ARGS__));                 \
  }

// How each kind of stored value becomes JSON and back. Writing goes to ordered JSON so record
// fields keep their declaration order; reading goes from plain JSON, whose sorted objects keep a
// hostile file with a million keys from costing a million squared steps.
//
// Reading is strict, so a damaged file falls back to a default instead of a wrong value: a text is
// not an integer, a number with a fraction or exponent is not an integer, integers must fit their
// type, and null is not a value type (bool, numbers, enumerations, weekdays). Text, lists, maps and
// records may be null in a save; C++ has no null for them, so a null field keeps the record's
// default and a null list or map item is dropped. Record members the record does not declare
// ("$type" among them) are ignored and missing ones keep their defaults.
namespace json_codec {

using Writer = nlohmann::ordered_json;
using Reader = nlohmann::json;

template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class V>
struct IsTextMap : std::false_type {};
template <class E, class C, class A>
struct IsTextMap<std::map<std::string, E, C, A>> : std::true_type {};

template <class V>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

template <class V>
concept Record = requires {
  V::JsonFields();
};

// The kinds that cannot be null in the save format; reading null as one of them is an error.
template <class V>
inline constexpr bool IsValueType =
    std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::chrono::weekday>;

template <class V>
inline constexpr bool Unsupported = false;

// A short picture of a JSON value for error messages; never the whole of a large value.
inline std::string Describe(const Reader& in) {
  if (in.is_array())
    return "a list";
  if (in.is_object())
    return "an object";
  std::string text = in.dump(-1, ' ', false, Reader::error_handler_t::replace);
  if (text.size() > 40)
    text = text.substr(0, 40) + "...";
  return text;
}

template <class V>
void Write(Writer& out, const V& value) {
  if constexpr (std::is_same_v<V, bool>) {
    out = value;
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    out = static_cast<std::int64_t>(value);
  } else if constexpr (std::is_integral_v<V>) {
    out = static_cast<std::uint64_t>(value);
  } else if constexpr (std::is_floating_point_v<V>) {
    out = static_cast<double>(value);
  } else if constexpr (std::is_enum_v<V>) {
    Write(out, static_cast<std::underlying_type_t<V>>(value));
  } else if constexpr (std::is_same_v<V, std::chrono::weekday>) {
    out = value.c_encoding(); // 0 = Sunday, as the save format numbers weekdays
  } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
    out = std::string(value);
  } else if constexpr (std::is_same_v<std::decay_t<V>, const char*> ||
                       std::is_same_v<std::decay_t<V>, char*>) {
    out = std::string(value);
  } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
    out = nullptr;
  } else if constexpr (IsOptional<V>::value) {
    if (value)
      Write(out, *value);
    else
      out = nullptr;
  } else if constexpr (IsVector<V>::value) {
    out = Writer::array();
    for (const typename V::value_type& item : value) {
      Writer written;
      Write(written, item);
      out.push_back(std::move(written));
    }
  } else if constexpr (IsTextMap<V>::value) {
    out = Writer::object();
    for (const auto& [key, item] : value)
      Write(out[key], item);
  } else if constexpr (Record<V>) {
    out = Writer::object();
    std::apply([&](const auto&... field) { (Write(out[field.name], value.*(field.member)), ...); },
               V::JsonFields());
  } else {
    static_assert(Unsupported<V>, "this type has no JSON form; records declare LONGSHOT_JSON_FIELDS");
  }
}

template <class I>
I ReadInteger(const Reader& in) {
  if (in.is_number_unsigned()) {
    const auto number = in.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
      throw JsonError("integer " + Describe(in) + " is out of range");
    return static_cast<I>(number);
  }
  if (in.is_number_integer()) {
    const auto number = in.get<std::int64_t>();
    bool fits = false;
    if constexpr (std::is_unsigned_v<I>)
      fits = number >= 0 && static_cast<std::uint64_t>(number) <= std::numeric_limits<I>::max();
    else
      fits = number >= std::numeric_limits<I>::min() && number <= std::numeric_limits<I>::max();
    if (!fits)
      throw JsonError("integer " + Describe(in) + " is out of range");
    return static_cast<I>(number);
  }
  throw JsonError("expected an integer, found " + Describe(in));
}

// Reads `in` into `value`; throws JsonError. A null that the type may hold leaves `value` as it was.
template <class V>
void Read(const Reader& in, V& value) {
  if (in.is_null()) {
    if constexpr (IsOptional<V>::value)
      value.reset();
    else if constexpr (IsValueType<V>)
      throw JsonError("expected a value, found null");
    return;
  }
  if constexpr (std::is_same_v<V, bool>) {
    if (!in.is_boolean())
      throw JsonError("expected true or false, found " + Describe(in));
    value = in.get<bool>();
  } else if constexpr (std::is_integral_v<V>) {
    value = ReadInteger<V>(in);
  } else if constexpr (std::is_floating_point_v<V>) {
    if (!in.is_number())
      throw JsonError("expected a number, found " + Describe(in));
    value = static_cast<V>(in.get<double>());
  } else if constexpr (std::is_enum_v<V>) {
    value = static_cast<V>(ReadInteger<std::underlying_type_t<V>>(in));
  } else if constexpr (std::is_same_v<V, std::chrono::weekday>) {
    const int day = ReadInteger<int>(in);
    if (day < 0 || day > 6)
      throw JsonError("weekday " + Describe(in) + " is not 0 to 6");
    value = std::chrono::weekday(static_cast<unsigned>(day));
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!in.is_string())
      throw JsonError("expected a text, found " + Describe(in));
    value = in.get_ref<const std::string&>();
  } else if constexpr (IsOptional<V>::value) {
    typename V::value_type inner{};
    Read(in, inner);
    value = std::move(inner);
  } else if constexpr (IsVector<V>::value) {
    using Item = typename V::value_type;
    if (!in.is_array())
      throw JsonError("expected a list, found " + Describe(in));
    value.clear();
    value.reserve(in.size());
    std::size_t index = 0;
    for (const Reader& item : in) {
      try {
        if (item.is_null() && !IsValueType<Item> && !IsOptional<Item>::value) {
          ++index;
          continue; // see above: a null item has no C++ form and is dropped
        }
        Item read{};
        Read(item, read);
        value.push_back(std::move(read));
      } catch (const JsonError& error) {
        throw error.Within("[" + std::to_string(index) + "]");
      }
      ++index;
    }
  } else if constexpr (IsTextMap<V>::value) {
    using Item = typename V::mapped_type;
    if (!in.is_object())
      throw JsonError("expected an object, found " + Describe(in));
    value.clear();
    for (const auto& [key, item] : in.items()) {
      try {
        if (item.is_null() && !IsValueType<Item> && !IsOptional<Item>::value)
          continue;
        Item read{};
        Read(item, read);
        value.insert_or_assign(key, std::move(read));
      } catch (const JsonError& error) {
        throw error.Within("." + key);
      }
    }
  } else if constexpr (Record<V>) {
    if (!in.is_object())
      throw JsonError("expected an object, found " + Describe(in));
    std::apply(
        [&](const auto&... field) {
          auto readField = [&](const auto& one) {
            const auto found = in.find(one.name);
            if (found == in.end())
              return;
            try {
              Read(*found, value.*(one.member));
            } catch (const JsonError& error) {
              throw error.Within(std::string(".") + one.name);
            }
          };
          (readField(field), ...);
        },
        V::JsonFields());
  } else {
    static_assert(Unsupported<V>, "this type has no JSON form; records declare LONGSHOT_JSON_FIELDS");
  }
}

} // namespace json_codec
