#pragma once

#include "game/persistence/MacroForEach.h"

#include <array>
#include <cstddef>
#include <string_view>

// The names of an enumeration's members, indexed by their integer values 0..N-1. A store keyed by
// the enumeration names its files after them, so these texts are file names on players' devices
// and must never change. Declare a table with LONGSHOT_ENUM_NAMES below, never by hand.
template <class T>
struct EnumNames;

namespace enum_names_detail {

// True when the i-th listed member has the value i: a list written out of order would give a
// variable another variable's file, so the order is checked when the table is compiled.
template <class T, std::size_t N>
constexpr bool NumberedInOrder(const std::array<T, N>& members) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<long long>(members[i]) != static_cast<long long>(i))
      return false;
  }
  return true;
}

} // namespace enum_names_detail

#define LONGSHOT_ENUM_NAME_TEXT(Enum, member) std::string_view(#member)
#define LONGSHOT_ENUM_MEMBER_VALUE(Enum, member) Enum::member

// Declares the names table of an enumeration: every member, in value order, starting at 0.
// Use at namespace scope after the enumeration: LONGSHOT_ENUM_NAMES(PrefsType, Agreement, Intro).
#define LONGSHOT_ENUM_NAMES(Enum, ...)                                                                       \
  template <>                                                                                                \
  struct EnumNames<Enum> {                                                                                   \
    static constexpr std::array Names{LONGSHOT_FOR_EACH(LONGSHOT_ENUM_NAME_TEXT, Enum, __VA_ARGS__)};        \
    static_assert(enum_names_detail::NumberedInOrder(std::array{                                             \
                      LONGSHOT_FOR_EACH(LONGSHOT_ENUM_MEMBER_VALUE, Enum, __VA_ARGS__)}),                    \
                  "list the members of " #Enum " in value order, starting at 0, without gaps");              \
  }
