// Numbers and quantities as the texts the system shows: digits, binary nibble
// groups, number words, binary prefixes and metric lengths.
#include "Hre7_Me.h"

#include <string.h>

// Turns counts, bit patterns, sizes, rates and lengths into short texts in a buffer the caller
// owns. The decimal writer sizes its number with the digit count below and fills the buffer
// itself; the other texts pick a row or unit, scale the value and leave the writing to
// Utf8_ChyBry__Fo_wu. Units are chosen from the exact value before it is scaled and rounded, so a
// text can round up to the edge of the next unit. Lengths returned by the decimal writer include
// the terminating zero, while the digit count leaves it out.
u32 Hre__Vx_Digits__Fo_wu(char*, u32, u64 value) {
  // Starting at one gives zero its single digit: 9 gives 1, 10 gives 2.
  u32 digits = 1;
  while (value >= 10) {
    value /= 10;
    digits++;
  }
  return digits;
}

// The pair for n stands at offset 2n, so 37 is read from offsets 74 and 75.
static constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Fills the number from its last digit to its first, which is why the length must be known
// beforehand. A number that does not fit is not cut: the text is left empty and 1 is returned, the
// terminator alone.
u32 Utf8__Vx_Digits__Fo_wu(char* out, u32 size, u64 value) {
  if (size == 0) return 0;
  u32 digits = Hre__Vx_Digits__Fo_wu(nullptr, 0, value);
  // The terminator needs a byte too: 123 takes a size of at least 4.
  if (size < digits + 1) {
    out[0] = 0;
    return 1;
  }
  char* p = out + digits;
  *p = 0;
  // Two digits per division: 12345 stores 45, then 23, and leaves 1 for the step below.
  while (value >= 100) {
    // The pair must be taken before the division drops it from value.
    u32 pair = (u32)(value % 100) * 2;
    value /= 100;
    *--p = kTwoDigits[pair + 1];
    *--p = kTwoDigits[pair];
  }
  // What is left is 0 to 99. A single digit is written alone, so 5 does not become 05, and a value
  // of zero gets its 0 here.
  if (value >= 10) {
    u32 pair = (u32)value * 2;
    *--p = kTwoDigits[pair + 1];
    *--p = kTwoDigits[pair];
  } else {
    *--p = (char)('0' + value);
  }
  return digits + 1;
}

static constexpr const char* kNibbles[16] = {"0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
                                             "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};

// Index 0 is the lowest nibble, so index 1 of 0xA5 gives 1010. The index must stay within 0 to 7,
// or the shift would reach the width of the value.
static const char* Nibble(u32 value, u32 index) { return kNibbles[(value >> (index * 4)) & 15]; }

// Shows the low 8 bits and ignores the rest: 0xA5 gives 1010-0101.
u32 Utf8__Vx_Binary_Bu__Fo_wu(char* out, u32 size, u32 value) {
  return Utf8_ChyBry__Fo_wu(out, size, "%s-%s", Nibble(value, 1), Nibble(value, 0));
}

// Shows the low 16 bits, with a double dash between the bytes: 0x12F0 gives 0001-0010--1111-0000.
u32 Utf8__Vx_Binary_Su__Fo_wu(char* out, u32 size, u32 value) {
  return Utf8_ChyBry__Fo_wu(out, size, "%s-%s--%s-%s", Nibble(value, 3), Nibble(value, 2), Nibble(value, 1),
                            Nibble(value, 0));
}

u32 Utf8__Vx_Binary_wu__Fo_wu(char* out, u32 size, u32 value) {
  return Utf8_ChyBry__Fo_wu(out, size, "%s-%s--%s-%s__%s-%s--%s-%s", Nibble(value, 7), Nibble(value, 6),
                            Nibble(value, 5), Nibble(value, 4), Nibble(value, 3), Nibble(value, 2),
                            Nibble(value, 1), Nibble(value, 0));
}

// Number words: a count is shown scaled to its largest English word; the
// scaling is single precision.
struct NumberWord {
  u64 Below;  // counts below this use the row (the last row takes the rest)
  f32 Factor;
  const char* Word;
};
// Rows must ascend, since the search takes the first one whose bound lies above the count. The
// all-ones bound marks the last row and stops the search.
static constexpr NumberWord kNumberWords[] = {
    {1000ull, 1.0f, " "},
    {1000000ull, 0.001f, "Thousand"},
    {1000000000ull, 1e-6f, "Million"},
    {1000000000000ull, 1e-9f, "Billion"},
    {1000000000000000ull, 1e-12f, "Trillion"},
    {1000000000000000000ull, 1e-15f, "Quadrillion"},
    {~0ull, 1e-18f, "Quintillion"},
};

// 2500000 passes the first two rows and gives 2.5 Million. 999999 stays in the Thousand row and
// rounds to 1000.0 Thousand. Below 1000 the word is a blank, so the text ends in two spaces.
u32 Utf8__VxFo__Fo_wu(char* out, u32 size, u64 count) {
  const NumberWord* w = kNumberWords;
  while (count >= w->Below && w->Below != ~0ull) w++;
  f32 scaled = (f32)count * w->Factor;
  return Utf8_ChyBry__Fo_wu(out, size, "%3.1f %s", (f64)scaled, w->Word);
}

u32 Utf8__VxKz__Fo_wu(char* out, u32 size, i64 value) {
  // The sign and the terminator need two bytes; with less, the text is empty.
  if (size < 2) {
    if (size) out[0] = 0;
    return size ? 1 : 0;
  }
  // Zero counts as positive and gets a plus sign.
  out[0] = value < 0 ? '-' : '+';
  // Negating the smallest i64 directly would overflow. Adding one first keeps it in range, and the
  // one is given back in unsigned arithmetic: -1500 goes through 1499 to 1500.
  u64 magnitude = value < 0 ? (u64)(-(value + 1)) + 1 : (u64)value;
  return Utf8__VxFo__Fo_wu(out + 1, size - 1, magnitude);
}

u32 Utf8__VxKra_Gwy__Fo_wu(char* out, u32 size, f32 value) { return Utf8_ChyBry__Fo_wu(out, size, "%3.1f", (f64)value); }
u32 Utf8__VxKra_Hg__Fo_wu(char* out, u32 size, f64 value) { return Utf8_ChyBry__Fo_wu(out, size, "%3.2f", value); }
u32 Utf8__VxKrz__Fo_wu(char* out, u32 size, f32 factor) { return Utf8_ChyBry__Fo_wu(out, size, "%3.2fX", (f64)factor); }

// Binary prefixes: a unit is used from half of it up to half of the next.
static constexpr u64 kBinaryBelow[7] = {512ull,           0x80000ull,           0x20000000ull,
                                        0x8000000000ull,  0x2000000000000ull,   0x800000000000000ull,
                                        ~0ull};
// The classic byte text keeps MiB up to 1 GiB.
static constexpr u64 kClassicBelow[7] = {512ull,          0x80000ull,           0x40000000ull,
                                         0x8000000000ull, 0x2000000000000ull,   0x800000000000000ull,
                                         ~0ull};

// Bounds are exclusive: 511 stays in unit 0, while 512 moves to unit 1 and shows as 0.5. The
// result never exceeds 6, which keeps the callers' shift at 60 bits or less.
static u32 BinaryUnit(const u64* below, u64 value) {
  u32 unit = 0;
  while (unit < 6 && value >= below[unit]) unit++;
  return unit;
}

static constexpr const char* kByteUnits[7] = {"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};

// The format must take a double and then a string, in that order.
static u32 BytesText(char* out, u32 size, u64 bytes, const u64* below, const char* format) {
  u32 unit = BinaryUnit(below, bytes);
  // The one is 64 bits wide because the shift reaches 60.
  f32 scaled = (f32)bytes * (f32)(1.0 / (f64)(1ull << (10 * unit)));
  return Utf8_ChyBry__Fo_wu(out, size, format, (f64)scaled, kByteUnits[unit]);
}

u32 Utf8__Frz_SI__Fo_wu(char* out, u32 size, u64 bytes) { return BytesText(out, size, bytes, kBinaryBelow, "%3.1f%s"); }

// The format completes the unit, B to Bytes and MiB to MiBytes. 600 MiB reads 600.0MiBytes here,
// but 0.6GiB with the other bounds.
u32 Utf8__Frz_Classic__Fo_wu(char* out, u32 size, u64 bytes) {
  return BytesText(out, size, bytes, kClassicBelow, "%3.1f%sytes");
}

// The units table must have seven entries, one for each result of BinaryUnit. Scaling is in double
// precision, unlike the byte texts.
static u32 RateText(char* out, u32 size, u64 value, const char* const* units) {
  u32 unit = BinaryUnit(kBinaryBelow, value);
  f64 scaled = (f64)value / (f64)(1ull << (10 * unit));
  return Utf8_ChyBry__Fo_wu(out, size, "%3.1f%s", scaled, units[unit]);
}

u32 Utf8__Bandwidth_SI__Fo_wu(char* out, u32 size, u64 bytes_per_second) {
  static constexpr const char* kUnits[7] = {"B/sec",   "KiB/sec", "MiB/sec", "GiB/sec",
                                            "TiB/sec", "PiB/sec", "EiB/sec"};
  return RateText(out, size, bytes_per_second, kUnits);
}

// 2073600 pixels fall in unit 2 and give 2.0MiPIX.
u32 Utf8__PIX_SI__Fo_wu(char* out, u32 size, u64 pixels) {
  static constexpr const char* kUnits[7] = {"PIX", "KiPIX", "MiPIX", "GiPIX", "TiPIX", "PiPIX", "EiPIX"};
  return RateText(out, size, pixels, kUnits);
}

// Metric lengths; everything at or below a (single-precision) centimetre,
// negative lengths included, is shown in millimetres.
struct MetricUnit {
  f64 From;
  f64 Factor;
  const char* Unit;
};
// Largest first, because the first row whose From is reached wins.
static constexpr MetricUnit kMetric[] = {
    {1e18, 1e-18, "exameters"}, {1e15, 1e-15, "petameters"}, {1e12, 1e-12, "terameters"},
    {1e9, 1e-9, "gigameter"},   {1e6, 1e-6, "megameter"},    {1e3, 1e-3, "km"},
};

u32 Utf8__Vx_Space__Fo_wu(char* out, u32 size, f64 metres) {
  for (const MetricUnit& m : kMetric)
    if (metres >= m.From) return Utf8_ChyBry__Fo_wu(out, size, "%3.1f%s", metres * m.Factor, m.Unit);
  // The comparison is strict, so exactly one metre is shown as 100.0cm.
  if (metres > 1.0) return Utf8_ChyBry__Fo_wu(out, size, "%3.1f%s", metres, "m");
  // The single-precision bound lies just under 0.01, so a double of 0.01 still shows as 1.0cm,
  // while 0.005 gives 5.0mm and -2 gives -2000.0mm.
  if (metres <= (f64)0.01f) return Utf8_ChyBry__Fo_wu(out, size, "%3.1f%s", metres * 1000.0, "mm");
  return Utf8_ChyBry__Fo_wu(out, size, "%3.1f%s", metres * 100.0, "cm");
}

// The ENTRY formatters.
u32 Hre7_Me__Utf8_VxKz__ChyMeHy_wu__KoRi(char* out, u32 size, u64 value) {
  // Only the low 32 bits are shown.
  return Utf8_ChyBry__Fo_wu(out, size, "0b%b", (u32)value);
}

u32 Hre7_Me__Utf8_VxKz__ChyMeVy_wu__KoRi(char* out, u32 size, u64 value) {
  return Utf8_ChyBry__Fo_wu(out, size, "0x%lX", (unsigned long)value);
}

// Every layout-file line goes through this one, so it skips the format parser.
u32 Hre7_Me__Utf8_VxKz__ChyMeFra_wu__KoRi(char* out, u32 size, u64 value) {
  if (size == 0) return 0;
  // The value is reduced to 32 bits first, so 4294967296 shows as 0.
  u32 n = Utf8__Vx_Digits__Fo_wu(out, size, (u32)value);
  // A written number returns at least 2, so 1 can only mean that it did not fit.
  if (n == 1 && size > 1) return Utf8_ChyBry__Fo_wu(out, size, "%lu", (unsigned long)(u32)value);  // cut short
  return n;
}

u32 Hre7_Me__Utf8_VxKra__ChyMeFra_wu__KoRi(char* out, u32 size, f64 value) {
  return Utf8_ChyBry__Fo_wu(out, size, "%f", value);
}

void Hre7_Me__DruGySte_utf8__Monetary_utf8(void) {}
u64 Utf8__MyFa__Hex_du(const char*) { return 0; }
i64 Utf8__MyFa__Vx_di(const char*) { return 0; }
f64 Utf8__MyFa__Vx_df(const char*) { return 0.0; }
