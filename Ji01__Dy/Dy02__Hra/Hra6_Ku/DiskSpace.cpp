// The disk-space report of the file system holding "/", and the module's
// placeholders. Products are taken with the block size (not the fragment
// size) in 64 bits; "used" is what unprivileged users cannot have, so space
// kept for the superuser counts as used.
#include "Hra6_Ku.h"
#include "Hrz5_Ki.h"

#include <sys/statvfs.h>

static constexpr u32 kAsset = Orvanta__LogCode(2, 6, 1);

int Hra6_Ku__FrzDryTa__KuTo_Yy(HriKx_v* ctx) {
  struct statvfs s;
  const int r = statvfs("/", &s);
  if (r != 0) return r;
  if (!SyKi_l.MoDz) return 0;
  const u64 size = s.f_bsize;
  const u64 total = size * (u64)s.f_blocks, avail = size * (u64)s.f_bavail;
  ORV_LOG(ctx, kAsset, "Diskspace: Avail_%lu + Used_%lu GiB = GiB Total_%lu GiB", (unsigned long)(avail >> 30),
          (unsigned long)((total - avail) >> 30), (unsigned long)(total >> 30));
  const u64 files = s.f_files, files_avail = s.f_favail;
  ORV_LOG(ctx, kAsset, "Files: Avail_%lu Mi + Used_%lu Mi Total_%lu Mi", (unsigned long)(files_avail >> 20),
          (unsigned long)((files - files_avail) >> 20), (unsigned long)(files >> 20));
  ORV_LOG(ctx, kAsset, "Drive: Maxname_%u + Flag_x%X Blocksize_%u", (u32)s.f_namemax, (u32)s.f_flag, (u32)s.f_bsize);
  ORV_LOG(ctx, kAsset, "RO_%d NO_SUID_%d", (int)(s.f_flag & 1), (int)(s.f_flag & 2));
  return 0;
}

int Hra6_Ku__Sync_Yz_wq(HriKx_v*) { return 0; }
int Hra6_Ku__GyYz(HriKx_v*) { return 0; }
int Hra6_Ku__FuYyCho_FuGry_Yz_wq(HriKx_v*) { return 0; }
int Hra6_Ku__Na_Ni_Yz_wq(HriKx_v*) { return 0; }
