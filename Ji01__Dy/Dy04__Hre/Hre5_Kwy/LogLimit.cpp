// The log's flood limit: per log code, a burst of written lines a window.
// The repeat windows fold equal lines, but a line that carries a time or a
// count differs from every other, and a runtime can write hundreds of those
// a second. Only lines that would be written take the burst; repeats are
// folded as before. The window is one for all codes: whoever rolls it writes
// every code's count at once, in one place.
#include <math.h>
#include <string.h>

#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrx5_Ji.h"

u32 Hre5_Kwy__LimitBurst(u32 code) { return (code & 7) == HRE5_ERROR ? HRE5_LIMIT_ERROR_BURST : HRE5_LIMIT_BURST; }

u32 Hre5_Kwy__LimitAdmit(Hre5_Kwy__LogLimit* l, u32 code) {
  code &= HRE5_LIMIT_CODES - 1;
  if (l->Passed[code] < Hre5_Kwy__LimitBurst(code)) {
    ++l->Passed[code];
    return 1;
  }
  ++l->Held[code];
  return 0;
}

// A clock that went back (a test's, or one replaced) ends the window too:
// nothing held back waits for a time that may never come.
u32 Hre5_Kwy__LimitRoll(Hre5_Kwy__LogLimit* l, f64 now, u32 force, u32* held, f64* seconds) {
  if (!l->Started) {
    memset(l, 0, sizeof *l);
    l->Started = 1;
    l->WindowStart = now;
    return 0;
  }
  const f64 length = now - l->WindowStart;
  if (!force && length >= 0 && length < HRE5_LIMIT_WINDOW) return 0;
  *seconds = length > 0 ? length : 0;
  u32 codes = 0;
  for (u32 c = 0; c < HRE5_LIMIT_CODES; ++c) {
    held[c] = l->Held[c];
    codes += held[c] != 0;
  }
  memset(l->Held, 0, sizeof l->Held);
  memset(l->Passed, 0, sizeof l->Passed);
  l->WindowStart = now;
  return codes;
}

u32 Hre5_Kwy__LimitSummary(char* out, u32 size, u32 code, u32 held, f64 seconds) {
  code &= HRE5_LIMIT_CODES - 1;
  return Utf8_ChyBry__Fo_wu(out, size, "Held back %u line%s of log code %u (%s/%s/%s) in the last %u s", held,
                            held == 1 ? "" : "s", code, Hrx5_Ji__SyTz_vkutf8[code >> 6],
                            Hrx5_Ji__SyNy__KuEN_vkutf8[(code >> 3) & 63], Hra6_Ku__SmuVa__KuEN_vkutf8[code & 7],
                            (u32)ceil(seconds)) -
         1;
}
