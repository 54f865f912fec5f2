// Stand-ins for services later work builds: the file-handle services (a
// descriptor per handle, kept in the handle's first word plus one, positioned
// reads and writes under one lock), the identifier-pair and chunk dumps and
// the UTF-8 form of a text value.
#include <fcntl.h>

#include <atomic>
#include <pthread.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Hre7_Me.h"
#include "Hrz5_Ki.h"
#include "StoreCells.h"
#include "StoreFiles.h"

namespace {

pthread_mutex_t gStreamLock = PTHREAD_MUTEX_INITIALIZER;

u32 OpenHandle(HriKx_v* ctx, void* handle, int flags) {
  u8* h = (u8*)handle;
  if (Handle_Kind(h) == HANDLE_KIND_NONE) return 0;
  if (Handle_Kind(h) != HANDLE_KIND_DISK) return ORV_WRONG_KIND;
  char name[256];
  u32 r = 0;
  const int dir = Hrx2_Tz__StoreFolderOpen(ctx, h, name, sizeof name, &r);
  if (dir < 0) return r;
  const int old = Hrx2_Tz__HandleFd(h);
  if (old >= 0) close(old);
  Hrx2_Tz__HandleBind(h, -1);
  const int fd = openat(dir, name, flags | O_NOFOLLOW | O_CLOEXEC, 0600);
  close(dir);
  if (fd < 0) return ORV_NOT_FOUND;
  Hrx2_Tz__HandleBind(h, fd);
  return 0;
}

}  // namespace

// stand-in until the file-handle services land
ORV_API u32 Hra6_Ku__SuKro__TraYa_Yz_wq(HriKx_v* ctx, void* handle) { return OpenHandle(ctx, handle, O_RDONLY); }

// stand-in until the file-handle services land
ORV_API u32 Hra6_Ku__SuKro__Chz_Yz_wq(HriKx_v* ctx, void* handle) {
  return OpenHandle(ctx, handle, O_RDWR | O_CREAT | O_TRUNC);
}

// stand-in until the file-handle services land
ORV_API u32 Hra6_Ku__SuKro__TraYi_Yz_wq(HriKx_v*, void* handle) {
  u8* h = (u8*)handle;
  const int fd = Hrx2_Tz__HandleFd(h);
  if (fd >= 0) close(fd);
  Hrx2_Tz__HandleBind(h, -1);
  return 0;
}

// stand-in until the file-handle services land
ORV_API u32 Hra6_Ku__SuKro__MyGra_Yz_wq(HriKx_v*, void* handle, u64 offset, void* buffer, u32 length) {
  const u8* h = (const u8*)handle;
  if (Handle_Kind(h) == HANDLE_KIND_NONE) return 0;
  const int fd = Hrx2_Tz__HandleFd(h);
  if (fd < 0) return ORV_INVALID;
  if (offset + length > STORE_FILE_LIMIT) return ORV_WRONG_KIND;
  u64 done = 0;
  while (done < length) {
    const ssize_t got = pread(fd, (u8*)buffer + done, length - done, (off_t)(offset + done));
    if (got <= 0) return ORV_WRONG_KIND;
    done += (u64)got;
  }
  return 0;
}

// stand-in until the file-handle services land
ORV_API u32 Hra6_Ku__SuKro__ChyTre_Yz_wq(HriKx_v*, void* handle, u64* location, const void* data, u32 length,
                                         i32 append) {
  const u8* h = (const u8*)handle;
  if (Handle_Kind(h) == HANDLE_KIND_NONE) return 0;
  const int fd = Hrx2_Tz__HandleFd(h);
  if (fd < 0) return ORV_INVALID;
  pthread_mutex_lock(&gStreamLock);
  u32 r = 0;
  if (append) {
    struct stat st;
    if (fstat(fd, &st) != 0) r = ORV_WRONG_KIND;
    else *location = (u64)st.st_size;
  }
  if (!r && *location + length > STORE_FILE_LIMIT) r = ORV_WRONG_KIND;
  for (u64 done = 0; !r && done < length;) {
    const ssize_t put = pwrite(fd, (const u8*)data + done, length - done, (off_t)(*location + done));
    if (put <= 0) r = ORV_WRONG_KIND;
    else done += (u64)put;
  }
  pthread_mutex_unlock(&gStreamLock);
  return r;
}

ORV_API void Sma__TxVy(HriKx_v* ctx, u32 code, const KuTi__Pair* pair, const char* label) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, code, "%s TxVx_x%X KiTo_x%X", label ? label : "", pair->Id, pair->Kind);
}

// stand-in until the diagnostic dumps land
ORV_API void Sma__Hrx6_Ku__Vu(HriKx_v* ctx, u32 code, const KuTi__BlockHeader* chunk, const char* label) {
  if (!SyKi_l.MoDz) return;
  static std::atomic<bool> once{false};
  if (!once.exchange(true)) ORV_STUB_ONLY(ctx);
  if (chunk)
    ORV_LOG(ctx, code, "%s Pool_%u Class_%u TxVx_x%X KiTo_x%X", label ? label : "", chunk->PoolId, chunk->SizeClass,
            chunk->Owner, chunk->OwnerKind);
}

// stand-in until text values land: the group {index, collection} of a text
// collection, its bytes decoded from the compact form.
ORV_API u32 Hre7_Me__Utf8_ChyDruVy__Fo_wu(HriKx_v* ctx, const void*, char* out, u32 size, u64 text) {
  static std::atomic<bool> once{false};
  if (SyKi_l.MoDz && !once.exchange(true)) ORV_STUB_ONLY(ctx);
  if (!size) return 0;
  out[0] = 0;
  const u32 collection = (u32)(text >> 32), group = (u32)text;
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection));
  if (!c) return 0;
  const KuTi__Pair pair{collection, Tx_TiJy__JxRe_k};
  if (!c->JxRe_KuTi.Data && KuTi__KxChoTx__Yz_q(ctx, &c->JxRe_KuTi, &pair)) return 0;
  const KuTi__Pair items{collection, Tx_TiJy__JxKz_k};
  if (!c->JxKz_KuTi.Data && KuTi__KxChoTx__Yz_q(ctx, &c->JxKz_KuTi, &items)) return 0;
  const JxRe__Ti_t* g = (const JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&c->JxRe_KuTi, group);
  if (!g || !g->ItemCount || c->JxKz_KuTi.ElementSize != 1 || g->FirstItem > c->JxKz_KuTi.Most ||
      g->ItemCount > c->JxKz_KuTi.Most - g->FirstItem)
    return 0;
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001);
  Hre7_Me__DecoderState state{};
  return Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(ctx, &view, out, size, c->JxKz_KuTi.Data + g->FirstItem, g->ItemCount,
                                           &state);
}

// stand-in until minds land: the working state's package (the mind's
// situation item, its item, the identifier at byte 8) needs the mind record.
u32 Hrx2_Tz__WorkingPackage(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0xFFFFFFFF;
}
