#include "Hre4_Dx.h"
#include "Hre7_Me.h"

#include <math.h>

// The day, year and hour counts are taken in single precision on purpose:
// 1/1440 rounds up in a float, so a whole day of minutes gives exactly one day
// and 525,600 minutes exactly one year, where the double quotient would fall a
// hair short and floor to the unit below. The minute count itself stays double.

namespace {

// Seconds of 2^32 - 1 whole minutes: the most the 32-bit minute count holds.
constexpr f64 kLongest = 60.0 * 4294967295.0;
constexpr f32 kYearsPerDay = 0.0027397261f;  // 1/365

// A float-to-integer conversion that cannot be undefined: clamped, NaN as 0.
i64 Whole(f64 v) {
  if (!(v == v)) return 0;
  if (v >= 9.2e18) return (i64)9.2e18;
  if (v <= -9.2e18) return -(i64)9.2e18;
  return (i64)v;
}

struct Units {
  f64 Seconds;   // S: seconds within the minute, fraction kept
  f64 Millis;    // F
  f64 Micros;    // U
  f32 Nanos;     // N
  i64 Years;     // Y
  i64 YearDay;   // d
  i64 Hour;      // h
  u32 Minutes;   // m
  i32 WholeSeconds, WholeMillis, WholeMicros, WholeNanos;  // i, k, u, n
};

f64 Fraction(f64 v) { return v - floor(v); }

Units Split(f64 s, f64 hours_per_day) {
  Units u{};
  f64 M = floor(s / 60.0);
  u.Minutes = (u32)M;
  // Hours per day that are not a positive number leave the day units out, as
  // 0 does, rather than dividing by nothing.
  if (hours_per_day > 0 && isfinite(hours_per_day)) {
    f32 H = (f32)hours_per_day;
    f32 f = 1.0f / (H * 60.0f);
    f32 days = floorf((f32)(f * M));
    f32 year_factor = f * kYearsPerDay;
    u.Years = Whole(year_factor * M);
    u.YearDay = Whole(days) % 365;
    f32 hours = floorf((f32)(M / 60.0));
    u.Hour = Whole(fmodf(hours, H));
  }
  u.Seconds = s - 60.0 * M;
  u.WholeSeconds = (i32)u.Seconds;
  u.Millis = 1000.0 * Fraction(u.Seconds);
  u.WholeMillis = (i32)u.Millis;
  u.Micros = 1000.0 * Fraction(u.Millis);
  u.WholeMicros = (i32)u.Micros;
  u.Nanos = 1000.0f * (f32)Fraction(u.Micros);
  u.WholeNanos = (i32)u.Nanos;
  return u;
}

}  // namespace

u32 Utf8__Timeelapsed__Fo_wu(char* out, u32 size, u32 style, f64 s, f64 hours_per_day) {
  if (!out || size == 0) return 0;
  if (!(s >= 0) || s == INFINITY) return Utf8_ChyBry__Fo_wu(out, size, "0s");
  if (style == 9) return Utf8_ChyBry__Fo_wu(out, size, "%1.1f hours", s / 3600.0);
  if (s > kLongest) s = kLongest;
  Units u = Split(s, hours_per_day);
  int Y = (int)u.Years, d = (int)u.YearDay, h = (int)u.Hour;
  int mm = (int)(u.Minutes % 60);
  int i = u.WholeSeconds, k = u.WholeMillis;
  bool brief = style <= 1;
  switch (style) {
    case 10: return Utf8_ChyBry__Fo_wu(out, size, "%d years %d months", Y, d / 30);
    case 11: return Utf8_ChyBry__Fo_wu(out, size, "%1.1f centuries", (f64)u.Years * 0.01);
    default: break;
  }
  if (Y > 0) {
    if (u.Minutes > 0) return Utf8_ChyBry__Fo_wu(out, size, "%dy %dd %dh %dm", Y, d, h, mm);
    if (h > 0) return Utf8_ChyBry__Fo_wu(out, size, "%dy %dd %dh", Y, d, h);
    if (d > 0) return Utf8_ChyBry__Fo_wu(out, size, "%dy %dd", Y, d);
    return Utf8_ChyBry__Fo_wu(out, size, "%d years", Y);
  }
  if (d > 0) {
    if (u.Minutes > 0) return Utf8_ChyBry__Fo_wu(out, size, "%dd %dh %dm", d, h, mm);
    if (h > 0) return Utf8_ChyBry__Fo_wu(out, size, "%dd %dh", d, h);
    return Utf8_ChyBry__Fo_wu(out, size, "%dd", d);
  }
  if (h > 0) {
    if (i > 0) return Utf8_ChyBry__Fo_wu(out, size, "%dh %dm %ds", h, mm, i);
    return Utf8_ChyBry__Fo_wu(out, size, "%dh %dm", h, mm);
  }
  if (u.Minutes > 0 && k > 0) {
    if (brief) return Utf8_ChyBry__Fo_wu(out, size, "%dm %3.1fs", mm, u.Seconds);
    return Utf8_ChyBry__Fo_wu(out, size, "%dm %ds %3.2fms", mm, i, u.Millis);
  }
  if (u.Minutes > 0) {
    if (i > 0) return Utf8_ChyBry__Fo_wu(out, size, "%dm %ds", mm, i);
    return Utf8_ChyBry__Fo_wu(out, size, "%dm", mm);
  }
  if (i > 0) {
    if (k == 0) return Utf8_ChyBry__Fo_wu(out, size, "%ds", i);
    if (brief) return Utf8_ChyBry__Fo_wu(out, size, "%3.1fs", u.Seconds);
    return Utf8_ChyBry__Fo_wu(out, size, "%ds %3.2fms", i, u.Millis);
  }
  if (k > 0) {
    if (brief) return Utf8_ChyBry__Fo_wu(out, size, "%dms", k);
    return Utf8_ChyBry__Fo_wu(out, size, "%dms %3.2f_µs", k, u.Micros);
  }
  if (u.WholeMicros > 0) {
    if (brief) return Utf8_ChyBry__Fo_wu(out, size, "%d_µs", u.WholeMicros);
    return Utf8_ChyBry__Fo_wu(out, size, "%d_µs %3.2f_ns", u.WholeMicros, (f64)u.Nanos);
  }
  if (u.WholeNanos > 0) return Utf8_ChyBry__Fo_wu(out, size, "%d_ns", u.WholeNanos);
  return Utf8_ChyBry__Fo_wu(out, size, "0s");
}
