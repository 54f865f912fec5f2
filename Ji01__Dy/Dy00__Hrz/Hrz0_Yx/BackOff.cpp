// The back-off step: a linear-congruential hash of the clock's bit pattern,
// the attempt and the brain number spreads the retries of contending brains.
// Short waits spin or sleep nanoseconds; every eighth attempt yields.
#include "Hrz0_Yx.h"

#include <immintrin.h>
#include <sched.h>
#include <string.h>
#include <time.h>

u32 Hrz_Yield__BackOffValue(u32 brain, u32 attempt, f32 t) {
  u32 bits;
  memcpy(&bits, &t, sizeof bits);
  const u32 x = ((attempt << 4) ^ bits) | (brain << 12);
  return ((x * 214013u + 2531011u) >> 16) & 0x1FFF;
}

static void SleepNanoseconds(u64 ns) {
  timespec t{(time_t)(ns / 1000000000u), (long)(ns % 1000000000u)};
  nanosleep(&t, nullptr);
}

void Hrz_Yield__BackOffStep(u32 brain, u32 attempt) {
  const u32 r = Hrz_Yield__BackOffValue(brain, attempt, (f32)Hrz0_Yx__GiBriDz__GiPa_df__KoRi());
  if (attempt & 1) {
    SleepNanoseconds((u64)r * ((attempt & 7) + 1));
  } else if (attempt & 2) {
    _mm_pause();
  } else if (attempt & 4) {
    SleepNanoseconds((u64)r * 1000);
  } else {
    sched_yield();
  }
}

void Hrz_Yield__Contention_Cyc(HriKx_v* ctx, u32 brain, u32 attempt) { Hrz_Yield__BackOffStep(brain, attempt); }
