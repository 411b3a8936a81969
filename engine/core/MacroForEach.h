#pragma once

// Applies a macro to every argument of a list, with one fixed first argument, and joins the results
// with commas: ENG_FOR_EACH(M, T, a, b) gives M(T, a), M(T, b). The enum-name tables use it so that
// a member is written once and both its name text and its value come from that one spelling.
//
// ENG_EXPAND rescans its text at least 4^4 = 256 times and each rescan peels one argument, so lists
// of a few hundred arguments expand (the character kinds, 85 members, are the longest today).

#define ENG_PARENS ()

#define ENG_EXPAND(...) ENG_EXPAND4(ENG_EXPAND4(ENG_EXPAND4(ENG_EXPAND4(__VA_ARGS__))))
#define ENG_EXPAND4(...) ENG_EXPAND3(ENG_EXPAND3(ENG_EXPAND3(ENG_EXPAND3(__VA_ARGS__))))
#define ENG_EXPAND3(...) ENG_EXPAND2(ENG_EXPAND2(ENG_EXPAND2(ENG_EXPAND2(__VA_ARGS__))))
#define ENG_EXPAND2(...) ENG_EXPAND1(ENG_EXPAND1(ENG_EXPAND1(ENG_EXPAND1(__VA_ARGS__))))
#define ENG_EXPAND1(...) __VA_ARGS__

#define ENG_FOR_EACH(macro, fixed, ...) __VA_OPT__(ENG_EXPAND(ENG_FOR_EACH_STEP(macro, fixed, __VA_ARGS__)))
#define ENG_FOR_EACH_STEP(macro, fixed, first, ...)                                                          \
  macro(fixed, first) __VA_OPT__(, ENG_FOR_EACH_AGAIN ENG_PARENS(macro, fixed, __VA_ARGS__))
#define ENG_FOR_EACH_AGAIN() ENG_FOR_EACH_STEP
