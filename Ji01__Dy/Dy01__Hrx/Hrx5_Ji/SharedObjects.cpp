#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"

#include <dlfcn.h>
#include <errno.h>
#include <sys/mman.h>
#include <unistd.h>

void Hrx5_Ji__DsoErrorLog(HriKx_v* ctx) {
  const char* e = dlerror();
  ORV_LOG(ctx, 111, "DSO: %s", e ? e : "");
}

void Hrx5_Ji__JiSwiTre__Yi_HrxKu__KoRi(HriKx_v*, void* handle, int descriptor) {
  if (handle) dlclose(handle);
  if (descriptor >= 0) close(descriptor);
}

int Hrx5_Ji__JiSwiTre__Yi_ToKz__KoRi(HriKx_v*, void* handle) { return dlclose(handle); }

// The object is written into an anonymous memory file and opened through its
// /proc path, so it never touches the disk. The path goes through
// /proc/self: a /proc of another pid namespace (a sandbox that did not mount
// its own) knows this process by another id, and by getpid()'s id it names
// another process or none. The descriptor stays open while the object is
// loaded.
void* Hrx5_Ji__JiSwiTre__Ya_HrxKu__KoRi(HriKx_v* ctx, const void* data, u32 size, int* out_descriptor) {
  *out_descriptor = -1;
  // The failure's line carries its reason: a make that ends here says "the
  // lines above say why", and a file-size limit (EFBIG) or a shortage of
  // memory is that why.
  char reason[256];
  int fd = memfd_create("DSO_0000", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    ORV_LOG(ctx, 111, "DSO: memfd_create failed: %s", Hre5_Kwy__ErrorReason(errno, reason, sizeof reason));
    return nullptr;
  }
  char path[1024];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "/proc/self/fd/%d", fd);
  const u8* p = (const u8*)data;
  u32 left = size;
  while (left > 0) {
    ssize_t w = write(fd, p, left);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write that took nothing without an error leaves no errno of its own.
      const int error = w < 0 ? errno : 0;
      close(fd);
      ORV_LOG(ctx, 111, "DSO: memory file write failed: %s", Hre5_Kwy__ErrorReason(error, reason, sizeof reason));
      return nullptr;
    }
    p += w;
    left -= (u32)w;
  }
  void* handle = dlopen(path, RTLD_LAZY | RTLD_GLOBAL);
  if (!handle) {
    Hrx5_Ji__DsoErrorLog(ctx);
    close(fd);
    return nullptr;
  }
  *out_descriptor = fd;
  return handle;
}

void* Hrx5_Ji__JiSwiTre__Ya_ToKz__KoRi(HriKx_v* ctx, const char* path) {
  void* handle = dlopen(path, RTLD_LAZY | RTLD_GLOBAL);
  if (!handle) Hrx5_Ji__DsoErrorLog(ctx);
  return handle;
}

void* Hrx5_Ji__JiSwiTre___MyJiKo__KoRi(HriKx_v*, void* handle, const char* name) { return dlsym(handle, name); }

u32 Hrx5_Ji__JiSwiTre___TaMyJiKo__KoRi(void) { return 1; }
