// Tests of local-time arithmetic: the process time zone pinned per test and
// put back afterwards, local calendar fields to seconds and back to a text
// that names the weekday (a failure then says which day a time fell on).
#pragma once

#include <time.h>

#include <string>

#include "OrvantaTest.h"

namespace orvanta_test {

class LocalZone : public OrvantaEnv {
 protected:
  void TearDown() override {
    OrvantaEnv::TearDown();
    tzset();
  }
  void Zone(const char* tz) {
    SetEnv("TZ", tz);
    tzset();
  }
};

// Local calendar fields to seconds; daylight saving decided by the zone.
inline f64 LocalSeconds(int year, int month, int day, int hour, int minute, int second = 0) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return (f64)mktime(&t);
}

inline std::string ShowLocal(f64 seconds) {
  const time_t t = (time_t)seconds;
  struct tm tm;
  localtime_r(&t, &tm);
  char out[64];
  strftime(out, sizeof out, "%a %Y-%m-%d %H:%M:%S %Z", &tm);
  return out;
}

}  // namespace orvanta_test
