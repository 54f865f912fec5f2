#include "Hrz0_Yx.h"

#include <stdlib.h>
#include <time.h>

// POSIX TZ rules by index.
static constexpr const char* kTimeZones[7] = {
    "GMT0", "EST5EDT", "CST6CDT", "MST7MDT", "PST8PDT", "JST-9", "MET-1MEST",
};

// An index outside the table leaves the zone as it is.
void Hrz0_Yx__GiSaKu__ChyKu(HriKx_v*, u32 index) {
  if (index >= sizeof kTimeZones / sizeof kTimeZones[0]) return;
  setenv("TZ", kTimeZones[index], 1);
  tzset();
}
