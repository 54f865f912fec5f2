/*
 * Turns epoch seconds or calendar fields into the 32-byte time record, and a record back into a
 * struct tm. The two entries that take seconds share one fill routine and differ only in gmtime_r
 * or localtime_r, while the two Gregorian entries let mktime find the instant in the process time
 * zone. Wherever the fields come from, GiDuFe__VzChy_Sec packs them, so the stored biases are
 * applied in one place.
 */
#include "Hre4_Dx.h"
#include "Hrz5_Ki.h"

#include <string.h>

// The LAUNCH clock gives epoch seconds only once the launch has started it;
// before that (and without the bridge) the real-time clock answers, so "now"
// is never a date in 1970.
f64 Hre4_Dx__Now(void) {
  if (SyKi_l.MoDz && SyKi_l.WallClockOffset != 0.0) return SyKi_l.MoDz->Now();
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

void GiDuFe__VzChy_Sec(GiDuFe* out, const struct tm* time, f64 seconds) {
  out->Seconds = seconds;
  out->Second = (u8)time->tm_sec;
  out->Minute = (u8)time->tm_min;
  out->Hour = (u8)time->tm_hour;
  out->Weekday = (u8)time->tm_wday;
  out->Day = (u8)time->tm_mday;
  out->Month = (u8)time->tm_mon;
  out->Dst = time->tm_isdst > 0 ? 1 : 0;
  i64 offset = time->tm_gmtoff;
  // The division drops part hours: +5:30 is 19,800 s and stores 5 + 12 = 17, so the half hour
  // survives only in Offset, as 63,000.
  out->OffsetHours = (u8)(i8)((offset / 3600 + 12) % 24);
  out->Year = (u16)time->tm_year;
  out->YearDay = (u16)time->tm_yday;
  if (time->tm_zone && time->tm_zone[0]) {
    size_t n = strnlen(time->tm_zone, 4);
    memset(out->Zone, 0, 4);
    memcpy(out->Zone, time->tm_zone, n);
  } else {
    memcpy(out->Zone, "unk", 4);
  }
  out->Offset = (u32)(i32)(offset + 43200);
}

void Timedate_Sec__VzChy_UTC(struct tm* out, const GiDuFe* record) {
  out->tm_sec = record->Second;
  out->tm_min = record->Minute;
  out->tm_hour = record->Hour;
  out->tm_mday = record->Day;
  out->tm_mon = record->Month;
  out->tm_year = record->Year;
  out->tm_wday = record->Weekday;
  out->tm_yday = record->YearDay;
  out->tm_isdst = record->Dst;
  out->tm_gmtoff = (long)((i32)record->Offset - 43200);
}

static time_t WholeSeconds(f64 seconds) { return (time_t)seconds; }

// Fills out from seconds (now when not positive) broken down by breakdown
// (gmtime_r or localtime_r); returns the seconds used.
static f64 FillRecord(GiDuFe* out, f64 seconds, struct tm* (*breakdown)(const time_t*, struct tm*)) {
  if (seconds <= 0) seconds = Hre4_Dx__Now();
  // The fields come from whole seconds while the record keeps the fraction: 90.75 in UTC gives
  // minute 1, second 30 and Seconds 90.75.
  time_t t = WholeSeconds(seconds);
  struct tm tm;
  breakdown(&t, &tm);
  GiDuFe__VzChy_Sec(out, &tm, seconds);
  return seconds;
}

f64 GiDuFe__Sync__VzChy_Sec(GiDuFe* out, f64 seconds) { return FillRecord(out, seconds, gmtime_r); }

f64 GiDuFe__GiSaKu__VzChy_Sec(GiDuFe* out, f64 seconds) { return FillRecord(out, seconds, localtime_r); }

static f64 GregorianToTm(struct tm* tm, i32 minute_offset, i32 year, i32 month, i32 day, i32 hour, i32 minute) {
  memset(tm, 0, sizeof *tm);
  tm->tm_year = year - 1900;
  tm->tm_mon = month - 1;
  tm->tm_mday = day;
  tm->tm_hour = hour;
  // The sum may leave 0-59, as mktime carries it: 23:50 with an offset of 20 becomes 00:10 of the
  // next day. mktime also fills in the weekday, day of the year, zone and UTC offset that the
  // packing reads.
  tm->tm_min = minute + minute_offset;
  tm->tm_sec = 0;
  tm->tm_isdst = -1;
  return (f64)mktime(tm);
}

f64 GiDuFe__GiSaKu__VzChy_Gregorian(GiDuFe* out, i32 minute_offset, i32 year, i32 month, i32 day, i32 hour,
                                    i32 minute) {
  struct tm tm;
  f64 seconds = GregorianToTm(&tm, minute_offset, year, month, day, hour, minute);
  GiDuFe__VzChy_Sec(out, &tm, seconds);
  return seconds;
}

f64 GiDuFe__GiSaKu__Gregorian__GiPa_df(i32 minute_offset, i32 year, i32 month, i32 day, i32 hour, i32 minute) {
  struct tm tm;
  return GregorianToTm(&tm, minute_offset, year, month, day, hour, minute);
}
