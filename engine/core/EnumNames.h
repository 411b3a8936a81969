#pragma once

#include "engine/core/MacroForEach.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace eng {

// The names of an enumeration's members, indexed by their integer values 0..N-1, and the
// enumeration's own name for messages. A save store keyed by an enumeration names its files after
// these texts and authored data may name a member by them, so they are file names on players'
// devices and words in content: they must never change. Declare a table with ENG_ENUM_NAMES below,
// never by hand; an enumeration without one is read and written as its integers only.
template <class T>
struct EnumNames;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
  EnumNames<T>::Names;
  EnumNames<T>::TypeName;
};

// The member's name, or empty when the value has none (only a cast can make such a value).
template <NamedEnum T>
constexpr std::string_view EnumName(T value) {
  const auto index = static_cast<long long>(value);
  if (index < 0 || index >= static_cast<long long>(EnumNames<T>::Names.size()))
    return {};
  return EnumNames<T>::Names[static_cast<std::size_t>(index)];
}

// The member a name stands for, compared exactly (case included), or nothing.
template <NamedEnum T>
constexpr std::optional<T> EnumFromName(std::string_view name) {
  for (std::size_t i = 0; i < EnumNames<T>::Names.size(); ++i) {
    if (EnumNames<T>::Names[i] == name)
      return static_cast<T>(i);
  }
  return std::nullopt;
}

namespace enum_names_detail {

// True when the i-th listed member has the value i: a list written out of order would give a
// variable another variable's file, or a name another member's value, so the order is checked
// when the table is compiled.
template <class T, std::size_t N>
constexpr bool NumberedInOrder(const std::array<T, N>& members) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<long long>(members[i]) != static_cast<long long>(i))
      return false;
  }
  return true;
}

} // namespace enum_names_detail

} // namespace eng

#define ENG_ENUM_NAME_TEXT(Enum, member) std::string_view(#member)
#define ENG_ENUM_MEMBER_VALUE(Enum, member) Enum::member

// Declares the names table of an enumeration: every member, in value order, starting at 0.
// Use at global scope after the enumeration: ENG_ENUM_NAMES(PrefsType, Agreement, Intro).
#define ENG_ENUM_NAMES(Enum, ...)                                                                            \
  template <>                                                                                                \
  struct eng::EnumNames<Enum> {                                                                              \
    static constexpr std::string_view TypeName = #Enum;                                                      \
    static constexpr std::array Names{ENG_FOR_EACH(ENG_ENUM_NAME_TEXT, Enum, __VA_ARGS__)};                  \
    static_assert(eng::enum_names_detail::NumberedInOrder(std::array{                                        \
                      ENG_FOR_EACH(ENG_ENUM_MEMBER_VALUE, Enum, __VA_ARGS__)}),                              \
                  "list the members of " #Enum " in value order, starting at 0, without gaps");              \
  }
