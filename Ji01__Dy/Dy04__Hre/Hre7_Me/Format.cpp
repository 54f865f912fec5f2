// Byte-wise copies instead of word stores at unaligned addresses, which are
// undefined behaviour (the sanitizer builds report them).
#define STB_SPRINTF_NOUNALIGNED
#define STB_SPRINTF_IMPLEMENTATION
#include "stb_sprintf.h"
#undef STB_SPRINTF_IMPLEMENTATION

#include "Hre7_Me.h"

#include <stdint.h>
#include <string.h>

// stb_sprintf negates a negative integer in its own width before printing its
// magnitude, which overflows for the most negative int and long long (the
// int one prints as "-18446744071562067968"), and it ignores the h and hh
// length modifiers, which printf applies by converting the argument to short
// or char. Every call is checked for such arguments first; only a call that
// has one is formatted a conversion at a time, with those arguments mended.

namespace {

enum ArgKind : u8 { kNoArg, kNarrow, kWide, kDouble, kPointer, kCountOut };

// One conversion, read the way stb_sprintf reads it, so arguments are taken
// with the types it takes them with.
struct Spec {
  const char* Start;   // the '%'
  const char* Length;  // the length modifier (or the conversion when none)
  const char* End;     // past the conversion character
  char Conversion;
  bool Left, Zero, Comma, Metric;
  bool StarWidth, StarPrecision, HasPrecision;
  u32 Width, Precision;
  u8 Half;  // 1 for h, 2 for hh
  ArgKind Kind;
};

// f is just past a '%'. Returns false at the end of the format.
bool ParseSpec(const char* f, Spec* s) {
  *s = Spec{};
  s->Start = f - 1;
  for (bool flags = true; flags;) {
    switch (*f) {
      case '-': s->Left = true; ++f; break;
      case '+': case ' ': case '#': case '_': ++f; break;
      case '\'': s->Comma = true; ++f; break;
      case '$': s->Metric = true; ++f; break;
      case '0': s->Zero = true; ++f; flags = false; break;  // a zero ends the flags
      default: flags = false; break;
    }
  }
  if (*f == '*') {
    s->StarWidth = true;
    ++f;
  } else {
    while (*f >= '0' && *f <= '9') s->Width = s->Width * 10 + (u32)(*f++ - '0');
  }
  if (*f == '.') {
    ++f;
    s->HasPrecision = true;
    if (*f == '*') {
      s->StarPrecision = true;
      ++f;
    } else {
      while (*f >= '0' && *f <= '9') s->Precision = s->Precision * 10 + (u32)(*f++ - '0');
    }
  }
  s->Length = f;
  bool wide = false;
  switch (*f) {
    case 'h':
      s->Half = 1;
      if (*++f == 'h') s->Half = 2, ++f;
      break;
    case 'l':
      wide = sizeof(long) == 8;
      if (*++f == 'l') wide = true, ++f;
      break;
    case 'j': case 'z': case 't': wide = true; ++f; break;
    case 'I':
      if (f[1] == '6' && f[2] == '4') wide = true, f += 3;
      else if (f[1] == '3' && f[2] == '2') f += 3;
      else wide = sizeof(void*) == 8, ++f;
      break;
    default: break;
  }
  s->Conversion = *f;
  if (*f == 0) return false;
  s->End = f + 1;
  switch (*f) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'b': case 'B':
      s->Kind = wide ? kWide : kNarrow;
      break;
    case 'c': s->Kind = kNarrow; s->Half = 0; break;
    case 'p': case 's': s->Kind = kPointer; break;
    case 'n': s->Kind = kCountOut; break;
    case 'a': case 'A': case 'e': case 'E': case 'f': case 'g': case 'G': s->Kind = kDouble; break;
    default: s->Kind = kNoArg; break;  // copied as it stands, no argument
  }
  return true;
}

struct Arg {
  i32 Stars[2];
  u32 StarCount;
  u32 Narrow;
  u64 Wide;
  double Real;
  void* Pointer;
};

void ReadArg(const Spec& s, va_list* args, Arg* a) {
  a->StarCount = 0;
  if (s.StarWidth) a->Stars[a->StarCount++] = va_arg(*args, i32);
  if (s.StarPrecision) a->Stars[a->StarCount++] = va_arg(*args, i32);
  switch (s.Kind) {
    case kNarrow: a->Narrow = va_arg(*args, u32); break;
    case kWide: a->Wide = va_arg(*args, u64); break;
    case kDouble: a->Real = va_arg(*args, double); break;
    case kPointer: case kCountOut: a->Pointer = va_arg(*args, void*); break;
    default: break;
  }
}

bool IsSigned(char conversion) { return conversion == 'd' || conversion == 'i'; }

// printf's conversion of an h or hh argument to short or char.
u32 HalfValue(const Spec& s, u32 v) {
  if (IsSigned(s.Conversion)) return s.Half == 2 ? (u32)(i32)(int8_t)v : (u32)(i32)(int16_t)v;
  return s.Half == 2 ? (u32)(u8)v : (u32)(u16)v;
}

bool NeedsMending(const Spec& s, const Arg& a) {
  if (s.Kind == kNarrow && s.Half) return HalfValue(s, a.Narrow) != a.Narrow;
  if (!IsSigned(s.Conversion)) return false;
  if (s.Kind == kNarrow) return a.Narrow == (u32)INT32_MIN;
  return s.Kind == kWide && a.Wide == (u64)INT64_MIN;
}

// The output of a call formatted piece by piece: pos counts every byte the
// whole output has, written or not; the caller puts the NUL.
struct Out {
  char* Buffer;
  u32 Size;
  u64 Pos;
};

void Bytes(Out* o, const char* bytes, u64 n) {
  if (o->Pos + 1 < o->Size) {
    u64 room = o->Size - 1 - o->Pos;
    memcpy(o->Buffer + o->Pos, bytes, n < room ? n : room);
  }
  o->Pos += n;
}

void Repeat(Out* o, char c, u64 n) {
  if (o->Pos + 1 < o->Size) {
    u64 room = o->Size - 1 - o->Pos;
    memset(o->Buffer + o->Pos, c, n < room ? n : room);
  }
  o->Pos += n;
}

int Stb(char* dst, int room, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = stbsp_vsnprintf(dst, room, format, args);
  va_end(args);
  return n;
}

template <class V>
void Piece(Out* o, const char* format, const Arg& a, V value) {
  bool inside = o->Pos < o->Size;
  char* dst = inside ? o->Buffer + o->Pos : nullptr;
  int room = inside ? (int)(o->Size - o->Pos) : 0;
  int n;
  if (a.StarCount == 0) n = Stb(dst, room, format, value);
  else if (a.StarCount == 1) n = Stb(dst, room, format, a.Stars[0], value);
  else n = Stb(dst, room, format, a.Stars[0], a.Stars[1], value);
  o->Pos += n < 0 ? 0 : (u64)n;
}

// The most negative long long, with printf's flags, width and precision:
// there is no wider type to hand to stb_sprintf.
void LongLongMin(Out* o, const Spec& s, const Arg& a) {
  static constexpr char kDigits[] = "9223372036854775808";
  static constexpr char kGrouped[] = "9,223,372,036,854,775,808";
  const char* digits = s.Comma ? kGrouped : kDigits;
  u64 length = strlen(digits);
  u32 star = 0;
  i64 width = s.StarWidth ? a.Stars[star++] : (i64)s.Width;
  i64 precision = s.StarPrecision ? a.Stars[star] : s.HasPrecision ? (i64)s.Precision : -1;
  if (width < 0) width = 0;  // as stb_sprintf takes a negative width from the arguments
  bool left = s.Left;
  u64 zeros = precision > (i64)(sizeof kDigits - 1) ? (u64)precision - (sizeof kDigits - 1) : 0;
  u64 body = 1 + zeros + length;
  u64 pad = (u64)width > body ? (u64)width - body : 0;
  if (!left && !(s.Zero && precision < 0)) Repeat(o, ' ', pad);
  Bytes(o, "-", 1);
  if (!left && s.Zero && precision < 0) Repeat(o, '0', pad);
  Repeat(o, '0', zeros);
  Bytes(o, digits, length);
  if (left) Repeat(o, ' ', pad);
}

void Conversion(Out* o, const Spec& s, Arg a) {
  char format[96];
  u64 spec_length = (u64)(s.End - s.Start);
  memcpy(format, s.Start, spec_length);
  format[spec_length] = 0;
  switch (s.Kind) {
    case kNarrow:
      if (s.Half) {
        Piece(o, format, a, HalfValue(s, a.Narrow));
      } else if (IsSigned(s.Conversion) && a.Narrow == (u32)INT32_MIN) {
        // Printed as a long long, whose negation does not overflow.
        u64 head = (u64)(s.Length - s.Start);
        memcpy(format + head, "ll", 2);
        format[head + 2] = s.Conversion;
        format[head + 3] = 0;
        Piece(o, format, a, (i64)INT32_MIN);
      } else {
        Piece(o, format, a, a.Narrow);
      }
      break;
    case kWide:
      if (!IsSigned(s.Conversion) || a.Wide != (u64)INT64_MIN) Piece(o, format, a, a.Wide);
      else if (s.Metric) Piece(o, format, a, INT64_MIN + 1);  // the same text at that precision
      else LongLongMin(o, s, a);
      break;
    case kDouble: Piece(o, format, a, a.Real); break;
    case kPointer: Piece(o, format, a, a.Pointer); break;
    case kCountOut:
      if (a.Pointer) *(int*)a.Pointer = (int)o->Pos;
      break;
    default: Piece(o, format, a, 0); break;
  }
}

// Check mode (out null): whether any argument needs mending. A call with a
// conversion longer than the piece buffer is left to stb_sprintf whole.
bool Walk(const char* format, va_list* args, Out* out) {
  bool mend = false;
  const char* f = format;
  for (;;) {
    const char* percent = strchr(f, '%');
    if (out) Bytes(out, f, percent ? (u64)(percent - f) : strlen(f));
    if (!percent) return mend;
    Spec s;
    if (!ParseSpec(percent + 1, &s)) return mend;
    if (s.End - s.Start > 90) return false;
    Arg a;
    ReadArg(s, args, &a);
    if (out) Conversion(out, s, a);
    else mend = mend || NeedsMending(s, a);
    f = s.End;
  }
}

}  // namespace

// stb_sprintf returns the length the whole output would have had; the cut
// output keeps size - 1 bytes and the NUL.
u64 Hre7_Me__FormatLength_v(char* buffer, u32 size, const char* format, va_list args) {
  if (size > INT32_MAX) size = INT32_MAX;  // stb_sprintf counts in int
  // A format without a conversion is its own text; most log lines are such,
  // and a busy runtime writes thousands of them a second.
  if (!strchr(format, '%')) {
    const u64 n = strlen(format);
    if (size) {
      const u64 kept = n > size - 1 ? size - 1 : n;
      memmove(buffer, format, kept);
      buffer[kept] = 0;
    }
    return n;
  }
  va_list check;
  va_copy(check, args);
  bool mend = Walk(format, &check, nullptr);
  va_end(check);
  u64 n;
  if (mend) {
    va_list pieces;
    va_copy(pieces, args);
    Out out{buffer, size, 0};
    Walk(format, &pieces, &out);
    va_end(pieces);
    n = out.Pos;
  } else {
    int r = stbsp_vsnprintf(size ? buffer : nullptr, (int)size, format, args);
    n = r < 0 ? 0u : (u64)r;
  }
  if (size) buffer[n > size - 1 ? size - 1 : n] = 0;
  return n;
}

u32 Utf8_ChyBry__Fo_wu_v(char* buffer, u32 size, const char* format, va_list args) {
  if (size > INT32_MAX) size = INT32_MAX;  // as the formatting keeps it
  u64 n = Hre7_Me__FormatLength_v(buffer, size, format, args);
  return (n > size - 1 ? size - 1 : (u32)n) + 1;
}

u32 Utf8_ChyBry__Fo_wu(char* buffer, u32 size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  u32 r = Utf8_ChyBry__Fo_wu_v(buffer, size, format, args);
  va_end(args);
  return r;
}

u32 Utf8_ChaBry(char** cursor, u32* remaining, const char* format, ...) {
  va_list args;
  va_start(args, format);
  u32 m = Utf8_ChyBry__Fo_wu_v(*cursor, *remaining, format, args) - 1;
  va_end(args);
  *cursor += m;
  *remaining -= m;
  return m;
}

u32 Utf8__Format128(char* buffer, const void*, const char* format, ...) {
  va_list args;
  va_start(args, format);
  u32 r = Utf8_ChyBry__Fo_wu_v(buffer, 128, format, args);
  va_end(args);
  return r;
}

u32 Utf8__Format512(char* buffer, const void*, const char* format, ...) {
  va_list args;
  va_start(args, format);
  u32 r = Utf8_ChyBry__Fo_wu_v(buffer, 512, format, args);
  va_end(args);
  return r;
}
