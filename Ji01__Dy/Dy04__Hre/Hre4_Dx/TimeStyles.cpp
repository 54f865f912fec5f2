/*
 * Writes a time as text in one of sixteen styles. The entries that take seconds read the clock
 * once and break down both the time and today in the same zone; Utf8__BriUTC__Fo_wu instead takes
 * ready fields and a reference record. Both ways meet in FormatStyle, which picks a strftime
 * pattern from the style, the distance to the reference day and the finest non-zero time field.
 * Centuries are the exception and are built by hand.
 */
#include "Hre4_Dx.h"

#include <stdio.h>
#include <string.h>

// The day the relative styles (0, 1, 7) measure against.
struct ReferenceDay {
  i32 Year;     // years since 1900
  i32 Month;    // 0-11
  i32 Day;      // 1-31
  i32 YearDay;  // 0-365
};

// The time part by the finest non-zero field: seconds, minutes, hour, or none.
static const char* TimePart(const struct tm* t, const char* with_seconds, const char* with_minutes,
                            const char* with_hour, const char* none) {
  // The order matters: 14:00:30 has zero minutes but must still show its seconds. Only exact
  // midnight reaches the last choice.
  if (t->tm_sec != 0) return with_seconds;
  if (t->tm_min != 0) return with_minutes;
  if (t->tm_hour != 0) return with_hour;
  return none;
}

static u32 Strftime(char* out, u32 size, const char* format, const struct tm* t) {
  if (!out || size == 0) return 1;
  size_t n = strftime(out, size, format, t);
  // strftime gives 0 when the text does not fit and leaves the buffer undefined, so it is made an
  // empty string and the result is 1.
  if (n == 0) out[0] = 0;
  return (u32)n + 1;
}

// 2025 is in the 21st century: years 1901-2000 make the 20th.
static u32 Century(char* out, u32 size, const struct tm* t) {
  i64 year = (i64)t->tm_year + 1900;
  i64 century = year > 0 ? (year + 99) / 100 : year / 100;
  i64 tens = century % 100;
  const char* suffix = "th";
  // 11 to 13 keep "th" although they end in 1 to 3: 11 gives 11th, 21 gives 21st.
  if (tens < 11 || tens > 13) {
    switch (century % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  if (!out || size == 0) return 1;
  int n = snprintf(out, size, "%lld%s", (long long)century, suffix);
  // snprintf returns the length it wanted, so n >= size means a cut text: "21st" needs a size of
  // 5.
  if (n < 0 || (u32)n >= size) {
    out[0] = 0;
    return 1;
  }
  return (u32)n + 1;
}

static u32 FormatStyle(char* out, u32 size, u32 style, const struct tm* t, const ReferenceDay& ref) {
  if (style >= GIDUFE_STYLES) return 0;
  bool other_year = t->tm_year != ref.Year;
  bool same_day = !other_year && t->tm_yday == ref.YearDay;
  // This is no calendar week but the reference day and the six after it, within one month: from
  // the 28th it covers the 28th to the 31st, and yesterday is outside it.
  bool same_week = !other_year && t->tm_mon == ref.Month && t->tm_mday >= ref.Day && t->tm_mday <= ref.Day + 6;
  // Declared outside the switch because f may still point into it when Strftime runs.
  char format[64];
  const char* f = nullptr;
  switch (style) {
    case 0: {
      const char* time = TimePart(t, "%I:%M:%S%p %Z", "%I:%M%p %Z", "%I%p %Z", "");
      const char* date = other_year ? "%Y %b %d %a" : !same_week ? "%b %d %a" : !same_day ? "%a" : "";
      if (same_day) {
        // Midnight today would leave nothing to show, so the hour is printed anyway, as 12AM.
        f = *time ? time : "%I%p %Z";
      } else {
        // Another year's date is always followed by its space, even before an
        // empty time part; the nearer dates only when a time follows.
        snprintf(format, sizeof format, "%s%s%s", date, (other_year || *time) ? " " : "", time);
        f = format;
      }
      break;
    }
    case 1:
      if (other_year)
        f = TimePart(t, "%Y/%m/%d %H:%M.%S %Z", "%Y/%m/%d %H:%M %Z", "%Y/%m/%d %H %Z", "%Y/%m/%d");
      else if (!same_day)
        f = TimePart(t, "%m/%d %H:%M.%S %Z", "%m/%d %H:%M %Z", "%m/%d %H %Z", "%m/%d");
      else
        f = t->tm_sec != 0 ? "%H:%M:%S %Z" : t->tm_min != 0 ? "%H:%M %Z" : "%H %Z";
      break;
    case 2:
      f = TimePart(t, "%Y %b %d %a  %I:%M:%S%p %Z", "%Y %b %d %a  %I:%M%p %Z", "%Y %b %d %a  %I%p %Z", "%Y %b %d");
      break;
    case 3:
    case 6:
      f = TimePart(t, "%Y %B %d, %A  %I:%M:%S%p %Z", "%Y %B %d, %A  %I:%M%p %Z", "%Y %B %d, %A  %I%p %Z",
                   "%Y %B %d");
      break;
    case 4: f = "%a %b %d %Y"; break;
    case 5:
    case 8:
      f = t->tm_sec != 0 ? "%I:%M:%S%p %Z" : t->tm_min != 0 ? "%I:%M%p %Z" : "%I%p %Z";
      break;
    // The text gets coarser with distance: the full date from today to six days ahead, month and
    // year elsewhere in this year, the year alone otherwise.
    case 7: f = other_year ? "%Y" : !same_week ? "%b %Y" : "%a %b %d %Y"; break;
    case 9: f = "%H"; break;
    case 10: f = "%Y %b"; break;
    // strftime's %C would not do here: it gives 20 for 2025, not 21.
    case 11: return Century(out, size, t);
    case 12: f = "%Y__%b%d__%a__%Ih%p_%Mm"; break;
    case 13: f = "%Y__%b%d__%a__%Ih%p_%Mm_%Ss"; break;
    case 14: f = "%Y__%b%d__%a__%Ih%p_%Mm_%Ss__?ms"; break;
    default: f = "%Y__%b%d__%a__%Ih%p_%Mm_%Ss__?ns"; break;
  }
  return Strftime(out, size, f, t);
}

static ReferenceDay ReferenceOf(const struct tm* t) { return {t->tm_year, t->tm_mon, t->tm_mday, t->tm_yday}; }

// Formats seconds (now when not positive) against today, both broken down by
// breakdown (gmtime_r or localtime_r).
static u32 FormatSeconds(char* out, u32 size, u32 style, f64 seconds,
                         struct tm* (*breakdown)(const time_t*, struct tm*)) {
  // Tested before any work, so a style above 15 leaves the buffer untouched.
  if (style >= GIDUFE_STYLES) return 0;
  f64 now = Hre4_Dx__Now();
  // Uses the same clock reading as today, so a time that means now cannot fall on another day than
  // its reference.
  if (seconds <= 0) seconds = now;
  time_t t = (time_t)seconds, n = (time_t)now;
  struct tm time, today;
  breakdown(&t, &time);
  breakdown(&n, &today);
  return FormatStyle(out, size, style, &time, ReferenceOf(&today));
}

u32 Utf8__Timedate__Sync__Fo_wu(char* out, u32 size, u32 style, const void*, f64 seconds) {
  return FormatSeconds(out, size, style, seconds, gmtime_r);
}

u32 Utf8__Timedate__Local__Fo_wu(char* out, u32 size, u32 style, f64 seconds) {
  return FormatSeconds(out, size, style, seconds, localtime_r);
}

u32 Utf8__BriUTC__Fo_wu(char* out, u32 size, u32 style, const GiDuFe* reference, const struct tm* time) {
  ReferenceDay ref{reference->Year, reference->Month, reference->Day, reference->YearDay};
  return FormatStyle(out, size, style, time, ref);
}

// The caller's buffer must hold 128 bytes, as no size is passed in.
void Utf8__TimedateLocal128(char* out, u32 style, f64 seconds) {
  if (style >= GIDUFE_STYLES) return;
  Utf8__Timedate__Local__Fo_wu(out, 128, style, seconds);
}
