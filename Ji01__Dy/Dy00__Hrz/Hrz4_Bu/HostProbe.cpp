// The host probe fills what the launch knows of this machine: the OS version
// (from the system-value query, a placeholder here), the host name and the
// host identifier whose 64 hex digits name this host's package files.
//
// The host identifier names the user's stores, so it must stay what it was
// for as long as the host keeps its name. The C library's gethostid reads
// /etc/hostid, and without one derives the id from the address the host name
// resolves to: a new lease, a VPN or a machine offline would give the stores
// other names, and the user's work would seem gone. The id is /etc/hostid's
// as gethostid reads it (hosts that have one keep their stores' names), else
// one derived from the host name alone.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "Hra6_Ku.h"
#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "LaunchTexts.h"

namespace {
constexpr u32 kHostBoxes = 0x400013;
constexpr u32 kQueryRoom = 2048;

// Why the last probe could not read the host id (an errno), 0 when it did.
int gHostIdError = 0;

// FNV-1a over the host name's bytes: the same name gives the same id on
// every start and every machine.
u32 NameHostId(const char* name) {
  u32 h = 2166136261u;
  for (const u8* p = (const u8*)name; *p; ++p) h = (h ^ *p) * 16777619u;
  return h;
}
}  // namespace

int Hrz4_Bu__HostIdRead(const char* host_name, u32* id) {
  *id = 0;
  // Through the file layer's one open for reading: a FIFO there (no writer)
  // would hold the start in its open for ever, and a socket, a device or a
  // folder holds no id. Each is a failure with its errno, told by the start's
  // line as an unreadable file is. A link is followed, as gethostid does.
  const int fd = Hra6_Ku__OpenRegular(AT_FDCWD, "/etc/hostid", false);
  if (fd < 0) {
    if (errno != ENOENT) return errno;
    *id = NameHostId(host_name);
    return 0;
  }
  i32 value = 0;
  ssize_t n;
  do n = read(fd, &value, sizeof value);
  while (n < 0 && errno == EINTR);
  const int error = errno;
  close(fd);
  if (n < 0) return error;
  // A file too short to hold an id holds none, as gethostid reads it.
  *id = n == (ssize_t)sizeof value ? (u32)value : NameHostId(host_name);
  return 0;
}

int Hrz4_Bu__HostIdError(void) { return gHostIdError; }

u32 Hrz4_Bu__Ty__Fo_wu(const char* key, char* out, u32 size, const char* fallback) {
  if (SyKi_l.MoDz) ORV_PRINT("\nFn STUB_ONLY = %s", "Hrz4_Bu__Ty__Fo_wu");
  (void)key;
  // The default text stands for an unknown key: the version text reads "0000".
  if (!out || !size || !fallback) return 0;
  return Utf8_ChyNy__Fo_wu(out, size, fallback);
}

void Hrz4_Bu__VzChy(HriKx_v* ctx, Hrz4_Bu__Yz_t* host) {
  const Hrx7_Trz__SuSpe_t* editor = (const Hrx7_Trz__SuSpe_t*)Hrx0_Ta__Editor_p(ctx);
  JxKo__Ti_t* table = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, 1, kHostBoxes, 3);
  if (!table) return;
  if (table->ItemType && table->JxKz_KuTi.Fo && host && editor) {
    const u64 texts = editor->TextCollection & 0xFFFFFFFF00000000ull;
    // Zeroed whole: its first bytes become the host id, and the id names the
    // user's store files, so no byte of it may come from the stack.
    char query[kQueryRoom] = {};
    Hrz4_Bu__Ty__Fo_wu("kern.osversion", query, sizeof query, "0000");
    const u32 v = (u32)strtoul(query, nullptr, 16);
    host->OsMajor = (u16)(v >> 16);
    host->OsMinor = (u16)(v >> 8);
    host->OsPatch = v & 0xFF;
    host->OsVersionText = texts | 0xFFFFFFFFu;
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, &host->OsVersionText, query, kQueryRoom);
    host->OsVersionText2 = texts | 0xFFFFFFFFu;
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, &host->OsVersionText2, query, kQueryRoom);
    memcpy(host->HostId, query, sizeof host->HostId);
    // The run's one read of the host name (a failed one has ended the start).
    const char* name = Hrz4_Bu__HostNameRead() == 0 ? SyKi_l.Strings.HostName : "";
    host->HostName = texts | 0xFFFFFFFFu;
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, &host->HostName, name, 128);
    memset(host->HostId + 16, 0, 16);
    u32 id;
    gHostIdError = Hrz4_Bu__HostIdRead(name, &id);
    memcpy(host->HostId + 16, &id, 4);
  }
  Hrz_YxTo__Yi__My(ctx, YXTO_D1);
}
