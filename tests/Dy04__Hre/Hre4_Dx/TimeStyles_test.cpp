/*
 * Checks how times become text in numbered styles, and how they are packed into a time record and
 * unpacked again, all in a fixed zone. Expected values are written out by hand or come from the C
 * library's timegm, gmtime_r and strftime. Some tests pass seconds and let the present be the
 * reference; others hand the formatter a broken-down time and a reference record, which makes the
 * relative styles repeatable and allows years before 1970. The last test compares the styles with
 * strftime on many random times.
 */
#include <gtest/gtest.h>

#include "Hre4_Dx.h"
#include "LocalZone.h"

#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>

namespace {

// Time tests in a fixed zone; the zone is put back afterwards.
class TimeTest : public orvanta_test::LocalZone {
 protected:
  void SetUp() override {
    LocalZone::SetUp();
    // With GMT0 local time equals UTC, so gmtime_r can supply the expected text for the local-time
    // calls too.
    Zone("GMT0");
  }
};

// Takes calendar numbers and shifts them to the tm form, which counts years from 1900 and months
// from 0. timegm reads the fields as UTC whatever TZ says.
f64 Utc(int year, int month, int day, int hour, int minute, int second) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return (f64)timegm(&t);
}

std::string Sync(u32 style, f64 seconds) {
  char out[256];
  // The null reference makes the relative styles compare with the present day. The result counts
  // the terminator, hence length + 1.
  u32 n = Utf8__Timedate__Sync__Fo_wu(out, sizeof out, style, nullptr, seconds);
  EXPECT_EQ(n, strlen(out) + 1);
  return out;
}

std::string Strf(const char* format, time_t t) {
  struct tm tm;
  gmtime_r(&t, &tm);
  char out[256];
  strftime(out, sizeof out, format, &tm);
  return out;
}

TEST_F(TimeTest, FileNameStamps) {
  f64 t = Utc(2025, 3, 4, 15, 7, 9);
  EXPECT_EQ(Sync(12, t), "2025__Mar04__Tue__03hPM_07m");
  EXPECT_EQ(Sync(13, t), "2025__Mar04__Tue__03hPM_07m_09s");
  EXPECT_EQ(Sync(14, t), "2025__Mar04__Tue__03hPM_07m_09s__?ms");
  // The added half second does not show: the style ends in the literal text "?ns".
  EXPECT_EQ(Sync(15, t + 0.5), "2025__Mar04__Tue__03hPM_07m_09s__?ns");
  EXPECT_EQ(Sync(4, t), "Tue Mar 04 2025");
  EXPECT_EQ(Sync(2, t), "2025 Mar 04 Tue  03:07:09PM GMT");
  // Styles 2 and 3 drop trailing zero fields: midnight loses the whole time part and the weekday
  // with it, a full hour loses minutes and seconds.
  EXPECT_EQ(Sync(2, Utc(2025, 3, 4, 0, 0, 0)), "2025 Mar 04");
  EXPECT_EQ(Sync(3, Utc(2025, 3, 4, 15, 0, 0)), "2025 March 04, Tuesday  03PM GMT");
}

TEST_F(TimeTest, CenturyIsTheRealOne) {
  struct Case {
    int Year;
    // Centuries start in years ending in 01: (2000 - 1) / 100 + 1 = 20, while 2001 gives 21.
    const char* Text;
  } cases[] = {{2025, "21st"}, {2000, "20th"}, {2001, "21st"}, {1901, "20th"}, {1900, "19th"},
               {2101, "22nd"}, {2201, "23rd"}, {9999, "100th"}};
  GiDuFe reference{};
  for (const Case& c : cases) {
    struct tm t {};
    t.tm_year = c.Year - 1900;  // years before 1970 too: seconds of 0 or less would mean now
    char out[32];
    EXPECT_EQ(Utf8__BriUTC__Fo_wu(out, sizeof out, 11, &reference, &t), strlen(c.Text) + 1);
    EXPECT_STREQ(out, c.Text) << c.Year;
  }
  EXPECT_EQ(Sync(11, Utc(2025, 3, 4, 0, 0, 0)), "21st");
}

TEST_F(TimeTest, NowIsTodayEvenBeforeTheClockStarts) {
  SyKi_l.WallClockOffset = 0;  // the LAUNCH clock has not been started
  time_t now = time(nullptr);
  // Seconds of zero or less stand for the present, so 0 and -5 must both print today's date.
  EXPECT_EQ(Sync(4, 0), Strf("%a %b %d %Y", now));
  EXPECT_EQ(Sync(4, -5), Strf("%a %b %d %Y", now));
  GiDuFe record;
  f64 used = GiDuFe__Sync__VzChy_Sec(&record, 0);
  EXPECT_NEAR(used, (f64)now, 5.0);
  // The year counts from 1900, so 125 is 2025.
  EXPECT_GE(record.Year, 125);
  char local[128];
  Utf8__TimedateLocal128(local, 10, 0);
  EXPECT_EQ(std::string(local), Strf("%Y %b", now));
}

TEST_F(TimeTest, RelativeStylesAgainstNow) {
  f64 now = (f64)time(nullptr);
  time_t base = (time_t)now;
  struct tm t;
  gmtime_r(&base, &t);
  // A time later today (or the same time when the day is nearly over).
  f64 later = t.tm_hour < 23 ? now + 30 : now;
  std::string text = Sync(0, later);
  // The smallest non-zero field decides how much is shown: seconds bring the full time, a whole
  // minute drops them and a whole hour leaves only the hour.
  std::string expected = Strf(((time_t)later % 60) ? "%I:%M:%S%p %Z" : ((time_t)later % 3600) ? "%I:%M%p %Z" : "%I%p %Z",
                              (time_t)later);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(Sync(0, Utc(1999, 12, 31, 15, 0, 0)), "1999 Dec 31 Fri 03PM GMT");
  EXPECT_EQ(Sync(7, Utc(1999, 12, 31, 15, 0, 0)), "1999");
  EXPECT_EQ(Sync(1, Utc(1999, 12, 31, 15, 4, 5)), "1999/12/31 15:04.05 GMT");
  EXPECT_EQ(Sync(1, Utc(1999, 12, 31, 0, 0, 0)), "1999/12/31");
}

// Style 0 by how far the time is from the reference day (2025-03-04): another
// year's date keeps its space even when no time part follows it.
TEST_F(TimeTest, RelativeStyleAgainstAFixedDay) {
  GiDuFe reference;
  GiDuFe__Sync__VzChy_Sec(&reference, Utc(2025, 3, 4, 12, 0, 0));
  // The date part shrinks as the time nears the reference: another year shows everything, the same
  // year drops the year, 6 March is two days on and keeps only its weekday, and the reference day
  // itself shows just the time, even at midnight.
  struct Case {
    f64 Seconds;
    const char* Text;
  } cases[] = {
      {Utc(1999, 12, 30, 0, 0, 0), "1999 Dec 30 Thu "},
      {Utc(1999, 12, 30, 15, 0, 0), "1999 Dec 30 Thu 03PM GMT"},
      {Utc(2026, 1, 2, 0, 0, 0), "2026 Jan 02 Fri "},
      {Utc(2025, 7, 9, 0, 0, 0), "Jul 09 Wed"},
      {Utc(2025, 7, 9, 0, 5, 0), "Jul 09 Wed 12:05AM GMT"},
      {Utc(2025, 3, 6, 0, 0, 0), "Thu"},
      {Utc(2025, 3, 4, 0, 0, 0), "12AM GMT"},
  };
  for (const Case& c : cases) {
    time_t t = (time_t)c.Seconds;
    struct tm time;
    gmtime_r(&t, &time);
    char out[64];
    EXPECT_EQ(Utf8__BriUTC__Fo_wu(out, sizeof out, 0, &reference, &time), strlen(c.Text) + 1) << c.Text;
    EXPECT_STREQ(out, c.Text);
  }
  char out[64];
  // 946512000 is midnight on 30 December 1999. The text has 16 characters with its trailing space,
  // so the result is 17.
  EXPECT_EQ(Utf8__Timedate__Sync__Fo_wu(out, sizeof out, 0, nullptr, 946512000), 17u);
  EXPECT_STREQ(out, "1999 Dec 30 Thu ");
}

TEST_F(TimeTest, StylesOutsideTheTableAndSmallBuffers) {
  char out[8] = "keep";
  // The result tells two failures apart: 0 for a style outside the table, 1 for a text that does
  // not fit, which leaves an empty string.
  EXPECT_EQ(Utf8__Timedate__Sync__Fo_wu(out, sizeof out, 16, nullptr, 1e9), 0u);
  EXPECT_EQ(Utf8__Timedate__Local__Fo_wu(out, sizeof out, 99, 1e9), 0u);
  char big[128];
  strcpy(big, "keep");
  Utf8__TimedateLocal128(big, 16, 1e9);
  EXPECT_STREQ(big, "keep");
  EXPECT_EQ(Utf8__Timedate__Sync__Fo_wu(out, sizeof out, 12, nullptr, 1e9), 1u) << "does not fit";
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Utf8__Timedate__Sync__Fo_wu(out, sizeof out, 11, nullptr, 1e9), 5u);
  EXPECT_STREQ(out, "21st");
  // "21st" needs five bytes with its terminator, so a size of 4 yields the empty string and not a
  // shortened text.
  EXPECT_EQ(Utf8__Timedate__Sync__Fo_wu(out, 4, 11, nullptr, 1e9), 1u);
}

TEST_F(TimeTest, RecordRoundTripsUtc) {
  GiDuFe record;
  // The fill shows which bytes the call leaves unwritten.
  memset(&record, 0xAB, sizeof record);
  // A quarter is exact in binary, so the seconds can be compared for equality; the fraction
  // survives only there, not in the fields.
  f64 t = Utc(2025, 3, 4, 15, 7, 9) + 0.25;
  EXPECT_EQ(GiDuFe__Sync__VzChy_Sec(&record, t), t);
  EXPECT_EQ(record.Seconds, t);
  EXPECT_EQ(record.Second, 9);
  EXPECT_EQ(record.Minute, 7);
  EXPECT_EQ(record.Hour, 15);
  // The fields count as in struct tm: Sunday is 0, so Tuesday is 2; January is 0, so March is 2;
  // and 4 March is day 31 + 28 + 3 = 62.
  EXPECT_EQ(record.Weekday, 2);
  EXPECT_EQ(record.Day, 4);
  EXPECT_EQ(record.Month, 2);
  EXPECT_EQ(record.Year, 125);
  EXPECT_EQ(record.YearDay, 62);
  EXPECT_EQ(record.Dst, 0);
  // The hours are stored with 12 added, so 12 means no offset.
  EXPECT_EQ(record.OffsetHours, 12);
  EXPECT_EQ(memcmp(record.Zone, "GMT", 4), 0);
  EXPECT_EQ(record.Spare[0], 0xAB) << "bytes 28-31 are not written";

  struct tm back;
  memset(&back, 0, sizeof back);
  const char* zone = "keep";
  back.tm_zone = zone;
  Timedate_Sec__VzChy_UTC(&back, &record);
  time_t whole = (time_t)t;
  struct tm direct;
  gmtime_r(&whole, &direct);
  EXPECT_EQ(back.tm_sec, direct.tm_sec);
  EXPECT_EQ(back.tm_min, direct.tm_min);
  EXPECT_EQ(back.tm_hour, direct.tm_hour);
  EXPECT_EQ(back.tm_mday, direct.tm_mday);
  EXPECT_EQ(back.tm_mon, direct.tm_mon);
  EXPECT_EQ(back.tm_year, direct.tm_year);
  EXPECT_EQ(back.tm_wday, direct.tm_wday);
  EXPECT_EQ(back.tm_yday, direct.tm_yday);
  EXPECT_EQ(back.tm_gmtoff, 0);
  EXPECT_EQ(back.tm_zone, zone) << "the zone pointer is left as it was";
}

// Every real zone offset survives the record, the quarter-hour ones included.
TEST_F(TimeTest, ZoneOffsetsRoundTrip) {
  struct Case {
    const char* Tz;
    long Offset;
    // Whole hours cut towards zero, plus 12: -9:30 gives -9 + 12 = 3 and +5:45 gives 17. For +14
    // the sum 26 wraps to 2, and for -13 the sum -1 becomes 255 in the byte.
    u8 Hours;
  } cases[] = {
      {"<-12>12", -43200, 0},           {"<-0930>9:30", -34200, 3},  {"<+0545>-5:45", 20700, 17},
      {"<+0612>-6:12:15", 22335, 18},   {"<+07>-7", 25200, 19},      {"<+1245>-12:45", 45900, 0},
      {"<+14>-14", 50400, 2},           {"<-13>13", -46800, 255},
  };
  for (const Case& c : cases) {
    // POSIX zone strings count westward, so the sign after the name is the reverse of the offset:
    // "-5:45" lies east of Greenwich.
    Zone(c.Tz);
    GiDuFe record;
    GiDuFe__GiSaKu__VzChy_Sec(&record, Utc(2025, 1, 15, 12, 0, 0));
    struct tm back {};
    Timedate_Sec__VzChy_UTC(&back, &record);
    EXPECT_EQ(back.tm_gmtoff, c.Offset) << c.Tz;
    EXPECT_EQ(record.OffsetHours, c.Hours) << c.Tz;
    // The two bytes hold the offset plus 43200, from 0 for -12 hours up to 65535 for 22335
    // seconds; offsets outside that range need more than these bytes.
    if (c.Offset >= -43200 && c.Offset <= 22335) {
      u16 low;
      memcpy(&low, (const u8*)&record + 24, 2);
      EXPECT_EQ((i32)low - 43200, c.Offset) << c.Tz << ": bytes 24-25 alone keep the offsets they can hold";
    }
  }
  Zone("<+0545>-5:45");
  GiDuFe record;
  GiDuFe__GiSaKu__VzChy_Sec(&record, Utc(2025, 1, 15, 12, 0, 0));
  EXPECT_EQ(memcmp(record.Zone, "+054", 4), 0) << "four bytes, no terminator";
  // Noon UTC plus 5:45 is 17:45, so the fields are local time.
  EXPECT_EQ(record.Hour, 17);
  EXPECT_EQ(record.Minute, 45);
}

TEST_F(TimeTest, GregorianFieldsAreNormalised) {
  // The inputs are calendar numbers, the wanted values count as the record does. 31 December 2025
  // at 23:00 plus 90 minutes is 00:30 on 1 January 2026: 126, 0, 1, 0, 30.
  struct Case {
    int Offset, Year, Month, Day, Hour, Minute;
    int WantYear, WantMonth, WantDay, WantHour, WantMinute;
  } cases[] = {
      {0, 2024, 13, 5, 10, 0, 125, 0, 5, 10, 0},     // month 13: next year's January
      {0, 2025, 3, 4, 15, 75, 125, 2, 4, 16, 15},    // minute 75: the next hour
      {90, 2025, 12, 31, 23, 0, 126, 0, 1, 0, 30},   // the minute offset is added
      {0, 2025, 2, 29, 0, 0, 125, 2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    GiDuFe record;
    f64 s = GiDuFe__GiSaKu__VzChy_Gregorian(&record, c.Offset, c.Year, c.Month, c.Day, c.Hour, c.Minute);
    // Filling the record and only computing the seconds must agree, so callers may use either.
    EXPECT_EQ(s, GiDuFe__GiSaKu__Gregorian__GiPa_df(c.Offset, c.Year, c.Month, c.Day, c.Hour, c.Minute));
    EXPECT_EQ(record.Seconds, s);
    EXPECT_EQ(record.Year, c.WantYear) << c.Year << "-" << c.Month;
    EXPECT_EQ(record.Month, c.WantMonth);
    EXPECT_EQ(record.Day, c.WantDay);
    EXPECT_EQ(record.Hour, c.WantHour);
    EXPECT_EQ(record.Minute, c.WantMinute);
    EXPECT_EQ(record.Second, 0);
  }
  EXPECT_EQ(GiDuFe__GiSaKu__Gregorian__GiPa_df(0, 2025, 3, 4, 15, 7), Utc(2025, 3, 4, 15, 7, 0));
}

// The styles as the time functions' callers rely on them, checked against the
// C library's strftime for times over the whole range the record holds.
const char* ExpectedFormat(u32 style, const struct tm& t, const struct tm& ref) {
  bool s = t.tm_sec, m = t.tm_min, h = t.tm_hour;
  bool other_year = t.tm_year != ref.tm_year;
  bool same_day = !other_year && t.tm_yday == ref.tm_yday;
  // The week runs forward from the reference and stops at the month's end: for 4 March it covers 4
  // to 10 March, but not 3 March.
  bool same_week = !other_year && t.tm_mon == ref.tm_mon && t.tm_mday >= ref.tm_mday && t.tm_mday <= ref.tm_mday + 6;
  switch (style) {
    case 0:
      if (other_year) return s ? "%Y %b %d %a %I:%M:%S%p %Z" : m ? "%Y %b %d %a %I:%M%p %Z" : h ? "%Y %b %d %a %I%p %Z" : "%Y %b %d %a ";
      if (!same_week) return s ? "%b %d %a %I:%M:%S%p %Z" : m ? "%b %d %a %I:%M%p %Z" : h ? "%b %d %a %I%p %Z" : "%b %d %a";
      if (!same_day) return s ? "%a %I:%M:%S%p %Z" : m ? "%a %I:%M%p %Z" : h ? "%a %I%p %Z" : "%a";
      // On the reference day the hour stays even when it is zero, since dropping it would leave an
      // empty text.
      return s ? "%I:%M:%S%p %Z" : m ? "%I:%M%p %Z" : "%I%p %Z";
    case 1:
      if (other_year) return s ? "%Y/%m/%d %H:%M.%S %Z" : m ? "%Y/%m/%d %H:%M %Z" : h ? "%Y/%m/%d %H %Z" : "%Y/%m/%d";
      if (!same_day) return s ? "%m/%d %H:%M.%S %Z" : m ? "%m/%d %H:%M %Z" : h ? "%m/%d %H %Z" : "%m/%d";
      // Without a date a colon stands before the seconds; the dated forms above use a dot, as in
      // 15:04.05.
      return s ? "%H:%M:%S %Z" : m ? "%H:%M %Z" : "%H %Z";
    case 2: return s ? "%Y %b %d %a  %I:%M:%S%p %Z" : m ? "%Y %b %d %a  %I:%M%p %Z" : h ? "%Y %b %d %a  %I%p %Z" : "%Y %b %d";
    case 3:
    case 6: return s ? "%Y %B %d, %A  %I:%M:%S%p %Z" : m ? "%Y %B %d, %A  %I:%M%p %Z" : h ? "%Y %B %d, %A  %I%p %Z" : "%Y %B %d";
    case 4: return "%a %b %d %Y";
    case 5:
    case 8: return s ? "%I:%M:%S%p %Z" : m ? "%I:%M%p %Z" : "%I%p %Z";
    case 7: return other_year ? "%Y" : !same_week ? "%b %Y" : "%a %b %d %Y";
    case 9: return "%H";
    case 10: return "%Y %b";
    case 12: return "%Y__%b%d__%a__%Ih%p_%Mm";
    case 13: return "%Y__%b%d__%a__%Ih%p_%Mm_%Ss";
    case 14: return "%Y__%b%d__%a__%Ih%p_%Mm_%Ss__?ms";
    // The caller skips style 11, so within 0 to 15 only style 15 ends up here.
    default: return "%Y__%b%d__%a__%Ih%p_%Mm_%Ss__?ns";
  }
}

TEST_F(TimeTest, EveryStyleAgreesWithStrftime) {
  // The fixed seed gives the same times on each run, so a failure can be repeated.
  std::mt19937_64 rng(1106);
  const i64 first = (i64)Utc(1900, 1, 1, 0, 0, 0), last = (i64)Utc(9999, 12, 31, 23, 59, 59);
  for (int i = 0; i < 10000; ++i) {
    time_t t = (time_t)(first + (i64)(rng() % (u64)(last - first)));
    // Round some fields to zero so every branch of the time part is taken.
    switch (rng() % 4) {
      // Before 1970 t is negative and so is the remainder, which rounds towards 1970 instead of
      // back: -61 becomes -60. The field still ends up zero.
      case 0: t -= t % 60; break;
      case 1: t -= t % 3600; break;
      case 2: t -= t % 86400; break;
      default: break;
    }
    // The reference day: another year, or a few days around the time.
    time_t r = rng() % 2 ? (time_t)(first + (i64)(rng() % (u64)(last - first))) : t - (i64)(rng() % 10 - 3) * 86400;
    // A near reference lies between six days before the time and three days after it, which
    // reaches both sides of the same-week rule.
    struct tm time, ref;
    gmtime_r(&t, &time);
    gmtime_r(&r, &ref);
    GiDuFe reference;
    GiDuFe__VzChy_Sec(&reference, &ref, (f64)r);
    for (u32 style = 0; style < 16; ++style) {
      // strftime has no ordinal century to compare with; the century test covers this style.
      if (style == 11) continue;
      char got[128], want[128];
      u32 n = Utf8__BriUTC__Fo_wu(got, sizeof got, style, &reference, &time);
      size_t w = strftime(want, sizeof want, ExpectedFormat(style, time, ref), &time);
      ASSERT_EQ(std::string(got), std::string(want)) << "style " << style << " time " << (i64)t << " ref " << (i64)r;
      ASSERT_EQ(n, w + 1);
    }
  }
}

}  // namespace
