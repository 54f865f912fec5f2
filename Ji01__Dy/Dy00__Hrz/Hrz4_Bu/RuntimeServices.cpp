// Small services of the runtime: host estimates, the scheduling test and
// placeholders whose work is not specified yet.
#include <errno.h>
#include <math.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

u32 Hrz_Estimate__Cpu_Fo_wu(void) {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? (u32)n : 0;
}

u32 Hrz_Estimate__Mem_MiB_wu(void) {
  const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 0;
  return (u32)(((u64)pages * (u64)size) >> 10);
}

// Releasing the host's resources at stop is not specified yet; the stop must
// go on, so this only says so.
void Hrz4_Bu__Release(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY_NAMED(ctx, "Hrz4_Bu__Release");
}

u32 Schedule_Check(void) { return 0; }

u32 Test_Fn(u32 a) {
  sched_param param{};
  if (geteuid() == 0) {
    param.sched_priority = (int)(10 * a);
    if (sched_setscheduler(0, SCHED_FIFO, &param) != 0) perror("sched_setscheduler");
    sched_getparam(0, &param);
    setpriority(PRIO_PROCESS, 0, -(int)a);
  } else {
    sched_getparam(0, &param);
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  if (a < 1024) {
    CPU_SET(a, &set);
    sched_setaffinity(0, sizeof set, &set);
  }
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    perror("sched_getaffinity");
    exit(1);  // a failure, not a success
  }
  // The shift is capped: 222 << 63 would spin for ever.
  u32 shift = (3 * a) % 64;
  if (shift > 20) shift = 20;
  const u64 count = (u64)222 << shift;
  f64 s = -1.0;
  for (u64 i = 2; i <= count; ++i) s += cos(sqrt((f64)i) * M_PI);
  unsigned cpu = 0, node = 0;
  if (getcpu(&cpu, &node) != 0) perror("getcpu");
  const pid_t pid = getpid(), parent = getppid(), tid = (pid_t)syscall(SYS_gettid);
  if (SyKi_l.MoDz)
    ORV_LOG(nullptr, 40, "---- Kx_%d WzFo_%lu WzWy_%1.1f  CPU: #%u NUMA: #%u [ Pid_%X--Tid_%X ]", (int)a,
            (unsigned long)count, s, cpu, node, (unsigned)(pid - parent), (unsigned)(tid - parent));
  return 0;
}

void Hrz_HriKx__Kdbg_MoJiDru(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 8, "Debugger run a cmd");
}

void Hrz4_Bu__PoYy__PALETTE_SYNC(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY_NAMED(ctx, "Hrz4_Bu__PoYy__PALETTE_SYNC");
}
