// Formats that come from data are never handed to printf as they are: a
// number format must hold exactly one conversion of the kind its value is read
// as, and a command-phrase format is filled by a template that only knows
// "%s" and "%%". A stored "%n", "*" or extra conversion would otherwise read
// or write arguments that were never passed.
#include "TypedText.h"

namespace {

// Width and precision beyond three digits are no number format anyone
// writes; they would only make the formatter pad for a long time.
constexpr u32 kMostDigits = 3;

bool Flag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\''; }
bool Integer(char c) {
  return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'o';
}
bool Float(char c) {
  return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
}

// Skips up to kMostDigits digits; false when there are more.
bool Digits(const char** f) {
  u32 n = 0;
  while (**f >= '0' && **f <= '9') {
    if (++n > kMostDigits) return false;
    ++*f;
  }
  return true;
}

}  // namespace

const char* Hre7_Me__NumberFormat__Checked(const char* format, u32 reading) {
  const char* fallback = reading == HRE7_READ_U32 ? "%u" : reading == HRE7_READ_I32 ? "%d" : "%g";
  if (!format) return fallback;
  u32 conversions = 0;
  for (const char* f = format; *f; ++f) {
    if (*f != '%') continue;
    ++f;
    if (*f == '%') continue;
    while (Flag(*f)) ++f;
    if (!Digits(&f)) return fallback;
    if (*f == '.') {
      ++f;
      if (!Digits(&f)) return fallback;
    }
    const bool fits = reading == HRE7_READ_FLOAT ? Float(*f) : Integer(*f);
    if (!fits || ++conversions > 1) return fallback;
  }
  return conversions == 1 ? format : fallback;
}

u32 Hre7_Me__Utf8_ChyTemplate__Fo_wu(char* out, u32 room, const char* format, const char* const texts[4]) {
  if (!out || room == 0) return 0;
  hre7_me_text::Sink s(out, room);
  u32 used = 0;
  for (const char* f = format ? format : ""; *f && !s.Full();) {
    if (f[0] == '%' && f[1] == '%') {
      s.Text("%");
      f += 2;
    } else if (f[0] == '%' && f[1] == 's' && used < 4) {
      const char* t = texts ? texts[used] : nullptr;
      s.Text(t && *t ? t : "?");
      ++used;
      f += 2;
    } else {
      const char* next = f + 1;
      while (*next && *next != '%') ++next;
      char piece[256];
      const u32 n = (u32)(next - f) < sizeof piece - 1 ? (u32)(next - f) : (u32)sizeof piece - 1;
      memcpy(piece, f, n);
      piece[n] = 0;
      s.Text(piece);
      f += n;
    }
  }
  return s.Result();
}
