/*
 * Logs what the processor and the system report, then sets two process limits and logs them as
 * read back. A refused limit is logged and the probe goes on, so the caller gets the online
 * processor count either way.
 */
#include "Hra5_Ka.h"
#include "Hrz5_Ki.h"

#include <cpuid.h>
#include <errno.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

static constexpr u32 kCode = 168;
static constexpr rlim_t kStackLimit = 16u << 20;
// The kernel takes the lowest nice value as 20 minus this limit: 20 - 40 = -20.
static constexpr rlim_t kNiceSoft = 40;  // nice values down to -20

int Hra5_Ka__KoMa__CPU_KaBzGra_wu(HriKx_v* ctx) {
  char vendor[13] = {};
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
    // CPUID leaf 0 spells the vendor in the order EBX, EDX, ECX: "Genu", "ineI", "ntel". The
    // thirteenth byte stays 0 and ends the text.
    memcpy(vendor, &ebx, 4);
    memcpy(vendor + 4, &edx, 4);
    memcpy(vendor + 8, &ecx, 4);
  }
  ORV_LOG(ctx, kCode, "%s", vendor);

  long page = sysconf(_SC_PAGESIZE);
  long available = sysconf(_SC_AVPHYS_PAGES);
  long pages = sysconf(_SC_PHYS_PAGES);
  long online = sysconf(_SC_NPROCESSORS_ONLN);
  long configured = sysconf(_SC_NPROCESSORS_CONF);
  ORV_LOG(ctx, kCode, "CPU__Avail/Total_%d/%d", (int)online, (int)configured);
  ORV_LOG(ctx, kCode, "PAGE: Size_%_$$luB Avail_%_$lu Total_%_$lu", (unsigned long)page, (unsigned long)available,
          (unsigned long)pages);

  // Soft and hard are both set to 16 MiB, so a higher hard limit comes down too, and an
  // unprivileged process cannot raise it again.
  rlimit stack{kStackLimit, kStackLimit};
  int r = setrlimit(RLIMIT_STACK, &stack);
  if (r != 0) ORV_LOG(ctx, kCode, "Stack Limit result = %d EPERM = %d", r, EPERM);
  if (getrlimit(RLIMIT_STACK, &stack) == 0)
    ORV_LOG(ctx, kCode, "STK Cur_%_$$luB Max_%_$$luB", (unsigned long)stack.rlim_cur, (unsigned long)stack.rlim_max);

  // The hard value is kept unless it is below the soft one asked for; only a
  // privileged process may raise it.
  rlimit nice{};
  getrlimit(RLIMIT_NICE, &nice);
  nice.rlim_cur = kNiceSoft;
  if (nice.rlim_max != RLIM_INFINITY && nice.rlim_max < kNiceSoft) nice.rlim_max = kNiceSoft;
  r = setrlimit(RLIMIT_NICE, &nice);
  if (r != 0) ORV_LOG(ctx, kCode, "Nice Limit result = %d", r);
  if (getrlimit(RLIMIT_NICE, &nice) == 0) ORV_LOG(ctx, kCode, "NICE %lu in [ %d..%d]", (unsigned long)nice.rlim_cur, -20, 20);
  return (int)online;
}
