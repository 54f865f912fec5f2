#include "Hrx6_Ku.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <sys/sysinfo.h>

u32 Hrx6_Ku__KoMa__MEM_KuGry__MiB_wu(HriKx_v* ctx) {
  struct sysinfo info;
  if (sysinfo(&info) != 0) {
    ORV_LOG(ctx, 40, "LINUX Sysinfo failed");
    exit(1);
  }
  ORV_LOG(ctx, 40, "Mem %_$$luB/%_$$luB Swap %_$$luB/%_$$luB UNIT %_$$lu", info.freeram, info.totalram,
          info.freeswap, info.totalswap, (unsigned long)info.mem_unit);
  ORV_LOG(ctx, 40, "Process: %d Loads: %lu @1m %lu @5m %lu @15m", (int)info.procs, info.loads[0], info.loads[1],
          info.loads[2]);
  // Counts are in memory units; the unit is 1 on most machines but not all.
  return (u32)(((u64)info.totalram * (u64)(info.mem_unit ? info.mem_unit : 1)) >> 20);
}
