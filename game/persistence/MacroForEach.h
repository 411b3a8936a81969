#pragma once

// Applies a macro to every argument of a list, with one fixed first argument, and joins the results
// with commas: LONGSHOT_FOR_EACH(M, T, a, b) gives M(T, a), M(T, b). The record and enum-name macros
// use it so that a field or member is written once and both its name text and its value come from
// that one spelling. Up to a few hundred arguments are expanded.

#define LONGSHOT_PARENS ()

#define LONGSHOT_EXPAND(...)                                                                                 \
  LONGSHOT_EXPAND4(LONGSHOT_EXPAND4(LONGSHOT_EXPAND4(LONGSHOT_EXPAND4(__VA_ARGS__))))
#define LONGSHOT_EXPAND4(...)                                                                                \
  LONGSHOT_EXPAND3(LONGSHOT_EXPAND3(LONGSHOT_EXPAND3(LONGSHOT_EXPAND3(__VA_ARGS__))))
#define LONGSHOT_EXPAND3(...)                                                                                \
  LONGSHOT_EXPAND2(LONGSHOT_EXPAND2(LONGSHOT_EXPAND2(LONGSHOT_EXPAND2(__VA_ARGS__))))
#define LONGSHOT_EXPAND2(...)                                                                                \
  LONGSHOT_EXPAND1(LONGSHOT_EXPAND1(LONGSHOT_EXPAND1(LONGSHOT_EXPAND1(__VA_ARGS__))))
#define LONGSHOT_EXPAND1(...) __VA_ARGS__

#define LONGSHOT_FOR_EACH(macro, fixed, ...)                                                                 \
  __VA_OPT__(LONGSHOT_EXPAND(LONGSHOT_FOR_EACH_STEP(macro, fixed, __VA_ARGS__)))
#define LONGSHOT_FOR_EACH_STEP(macro, fixed, first, ...)                                                     \
  macro(fixed, first) __VA_OPT__(, LONGSHOT_FOR_EACH_AGAIN LONGSHOT_PARENS(macro, fixed, __VA_ARGS__))
#define LONGSHOT_FOR_EACH_AGAIN() LONGSHOT_FOR_EACH_STEP
