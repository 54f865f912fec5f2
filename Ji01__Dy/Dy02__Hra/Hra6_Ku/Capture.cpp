#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

// Both ends of each pipe are non-blocking: a drain with nothing pending
// returns at once, and a full pipe drops output instead of blocking the
// thread that printed. The log itself writes to the saved descriptor.
static void CaptureOne(int fd, i32* read_end, i32* saved) {
  *read_end = -1;
  *saved = dup(fd);
  int ends[2];
  if (*saved < 0 || pipe2(ends, O_CLOEXEC) != 0) {
    if (*saved >= 0) close(*saved);
    *saved = -1;
    return;
  }
  dup2(ends[1], fd);
  close(ends[1]);
  Hra6_Ku__StatusFlagsChange(fd, O_NONBLOCK, 0);
  Hra6_Ku__StatusFlagsChange(ends[0], O_NONBLOCK, 0);
  *read_end = ends[0];
}

void Hra6_Ku__HrzBuKeDru__MiGry__Ya(void) {
  SyKi__StdCapture& c = SyKi_l.StdCapture;
  if (c.OutRead > 0 || c.ErrRead > 0) return;  // already capturing
  fflush(stdout);
  fflush(stderr);
  setvbuf(stdout, nullptr, _IONBF, 0);
  setvbuf(stderr, nullptr, _IONBF, 0);
  c.DrainCount = 0;
  c.BytesDrained = 0;
  c.OutWrite = -1;
  c.ErrWrite = -1;
  CaptureOne(1, &c.OutRead, &c.OutSaved);
  CaptureOne(2, &c.ErrRead, &c.ErrSaved);
}

// The buffer is the caller's own: drains run on whichever brain takes the
// plan, and two of them at once must not share bytes.
static void DrainOne(HriKx_v* ctx, i32 read_end, u32 code, const char* format) {
  char buffer[2048];
  if (read_end <= 0) return;
  // Read no more than the line can hold: bytes cut off after the read would
  // be gone from the pipe too.
  const ssize_t n = read(read_end, buffer, sizeof buffer - 2);
  if (n <= 0) return;
  buffer[n] = 0;
  SyKi__StdCapture& c = SyKi_l.StdCapture;
  const u32 count = __atomic_add_fetch(&c.DrainCount, 1, __ATOMIC_RELAXED);
  __atomic_add_fetch(&c.BytesDrained, (u32)n, __ATOMIC_RELAXED);
  SyKi_l.MoDz->Log(ctx, code, format, (int)count, buffer);
}

void Hra6_Ku__HrzBuKeDru__MiGry__Ye(HriKx_v* ctx) {
  DrainOne(ctx, SyKi_l.StdCapture.OutRead, 32, "Stdout_%d:<br> %s");
  DrainOne(ctx, SyKi_l.StdCapture.ErrRead, 36, "Stderr_%d:<br> %s");
}

void Hra6_Ku__HrzBuKeDru__MiGry__Yi(void) {
  SyKi__StdCapture& c = SyKi_l.StdCapture;
  fflush(stdout);
  if (c.ErrSaved > 0) {
    dup2(c.ErrSaved, 2);
    close(c.ErrSaved);
  }
  if (c.OutSaved > 0) {
    dup2(c.OutSaved, 1);
    close(c.OutSaved);
  }
  if (c.OutRead > 0) close(c.OutRead);
  if (c.ErrRead > 0) close(c.ErrRead);
  c = SyKi__StdCapture{-1, -1, -1, -1, -1, -1, 0, 0};
  // The colour reset is for the console: written into the pipe, nobody would
  // drain it any more. Through the console's one writer, which a stop ends
  // where the console takes nothing.
  Hre5_Kwy__ConsolePuts("\033[0m\n");
}
