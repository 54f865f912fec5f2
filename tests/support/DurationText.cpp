// A whole text is read as parts from the largest unit down: a text whose
// units do not descend ("5s 3m") is not one the formatter writes, and is
// refused rather than summed. "ms" is tried before "m", so that "439ms" is
// never 439 minutes and a stray letter after a number ends the reading.
#include "DurationText.h"

#include <ctype.h>
#include <string.h>

namespace orvanta_test {

namespace {

struct Unit {
  const char* Text;
  double Seconds;
};

// Longest texts first where one starts another ("ms" before "m").
constexpr Unit kUnits[] = {
    {" years", 365.0 * 86400.0}, {"y", 365.0 * 86400.0}, {"d", 86400.0}, {"h", 3600.0},
    {"ms", 1e-3},                {"m", 60.0},            {"s", 1.0},     {"_\xC2\xB5s", 1e-6},
    {"_ns", 1e-9},
};

// A number of digits with an optional fraction ("15", "15.5"); false
// without one. `at` moves past it.
bool Number(const std::string& t, size_t* at, double* value) {
  size_t i = *at;
  double v = 0;
  if (i >= t.size() || !isdigit((unsigned char)t[i])) return false;
  for (; i < t.size() && isdigit((unsigned char)t[i]); ++i) v = v * 10 + (t[i] - '0');
  if (i < t.size() && t[i] == '.') {
    if (i + 1 >= t.size() || !isdigit((unsigned char)t[i + 1])) return false;
    double scale = 0.1;
    for (++i; i < t.size() && isdigit((unsigned char)t[i]); ++i, scale *= 0.1) v += (t[i] - '0') * scale;
  }
  *at = i;
  *value = v;
  return true;
}

// The unit at `at`: its index in kUnits, -1 when none. A unit ends at the
// end of the text or before a character that is not a letter.
int UnitAt(const std::string& t, size_t at) {
  for (size_t u = 0; u < sizeof kUnits / sizeof kUnits[0]; ++u) {
    const size_t n = strlen(kUnits[u].Text);
    if (t.compare(at, n, kUnits[u].Text) != 0) continue;
    if (at + n < t.size() && isalpha((unsigned char)t[at + n])) continue;
    return (int)u;
  }
  return -1;
}

}  // namespace

double DurationSeconds(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  double total = 0, last_scale = 0;
  bool any = false;
  for (;;) {
    size_t next = at;
    double value;
    if (!Number(text, &next, &value)) break;
    const int u = UnitAt(text, next);
    if (u < 0) break;
    if (any && kUnits[u].Seconds >= last_scale) return -1;
    total += value * kUnits[u].Seconds;
    last_scale = kUnits[u].Seconds;
    any = true;
    at = next + strlen(kUnits[u].Text);
    if (at >= text.size() || text[at] != ' ') break;
    ++at;
  }
  return any ? total : -1;
}

double DurationAfter(const std::string& out, const std::string& label) {
  const size_t at = out.find(label);
  if (at == std::string::npos) return -1;
  const size_t end = out.find('\n', at);
  return DurationSeconds(out.substr(at + label.size(), end == std::string::npos ? end : end - at - label.size()));
}

}  // namespace orvanta_test
