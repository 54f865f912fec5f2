// Integers at the ends of their types inside a line, for every writer whose
// text goes through the system's formatter: each must print what printf
// prints (stb_sprintf alone overflows the most negative values and ignores
// the h and hh modifiers).
#pragma once

#include <limits.h>
#include <stdio.h>

#include <string>

#include "Orvanta.h"

namespace orvanta_test {

struct ExtremeInteger {
  const char* Format;  // one conversion inside a line
  long long Value;
  bool Wide;  // passed as long long, else as int
};

inline constexpr ExtremeInteger kExtremeIntegers[] = {
    {"n=%d;", INT_MIN, false},          {"n=%i;", INT_MIN, false},     {"n=%'d;", INT_MIN, false},
    {"n=%lld;", LLONG_MIN, true},       {"n=%ld;", LLONG_MIN, true},   {"n=%20lld;", LLONG_MIN, true},
    {"n=%llu;", (long long)ULLONG_MAX, true}, {"n=%lld;", LLONG_MAX, true},  {"n=%hd;", 70000, false},
    {"n=%hhd;", 200, false},            {"n=%hu;", -1, false},         {"n=%u;", UINT_MAX, false},
};

// f(format, value) with the value passed as the case says.
template <class F>
auto WithExtreme(const ExtremeInteger& c, F f) {
  return c.Wide ? f(c.Format, (long long)c.Value) : f(c.Format, (int)c.Value);
}

// What printf makes of the case (the C locale groups nothing; the formatter
// groups by thousands, so "%'d" is compared with its grouped text).
inline std::string PrintfText(const ExtremeInteger& c) {
  if (std::string(c.Format) == "n=%'d;") return "n=-2,147,483,648;";
  char text[128];
  WithExtreme(c, [&](const char* format, auto value) { return snprintf(text, sizeof text, format, value); });
  return text;
}

}  // namespace orvanta_test
