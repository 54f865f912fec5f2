// The status of one file: opened, queried through the file records' own
// query, closed, then handed to the file hook.
#include <stdio.h>

#include "DumpSupport.h"
#include "Hra6_Ku.h"
#include "Hre4_Dx.h"

using namespace hre5_dump;

// The log bridge is checked before anything else, so a closed log costs no file access; the stream
// opened here is closed on both ways out that follow.
void Sma__File_Dtl(HriKx_v* ctx, u32 code, const char* folder, const char* name) {
  if (!LogOpen() || !folder || !name) return;
  // Folder and name are joined with nothing between them, so folder must end in its own separator.
  // The compared length counts the closing NUL.
  char path[2048];
  // A path cut to fit would name another file: such a path is not shown.
  if (Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", folder, name) != strlen(folder) + strlen(name) + 1) return;
  FILE* f = Hra6_Ku__StreamOpenRegular(path);
  if (!f) return;
  Hra6_Ku__TaKro_t record;
  // Fields the query leaves alone print as 0.
  memset(&record, 0, sizeof record);
  if (Hra6_Ku__ToKz__SuKro_My_Yz_wq(f, &record) != 0) {
    ORV_LOG(ctx, code, "File Stat Failed : %s", path);
    fclose(f);
    return;
  }
  Rule(ctx, kTildeRule);
  // An End of 1,572,864 prints as 1.500MiB. The tile product is taken in f64, so it cannot wrap as
  // an integer.
  const f64 mib = 1 << 20;
  ORV_LOG(ctx, code,
          " Name %s Wrt_Ver %d Rd_Ver %d Gy %1.3fMiB HrxKuHi %1.3fMiB D-Mode %X D-Flags %X Tile Size %d Tile Fo %zd "
          "Hard Lnk# %d",
          name, (int)record.WriteVersion, (int)record.ReadVersion, (f64)record.End / mib,
          (f64)record.TileSize * (f64)record.TileCount / mib, record.Mode, record.Flags, (int)record.TileSize,
          (size_t)record.TileCount, (int)record.HardLinks);
  ORV_LOG(ctx, code, "Dev %d Serial %zd OS_Grp %d KeHrzBu %d KuTu %s", (int)record.Device, (size_t)record.Serial,
          (int)record.GroupId, (int)record.UserId, folder);
  // One log call takes all four texts, so each needs its own buffer.
  char created[128], read[128], written[128], guarded[128];
  Utf8__Timedate__Local__Fo_wu(created, sizeof created, 3, record.Created);
  Utf8__Timedate__Local__Fo_wu(read, sizeof read, 3, record.Read);
  Utf8__Timedate__Local__Fo_wu(written, sizeof written, 3, record.Written);
  Utf8__Timedate__Local__Fo_wu(guarded, sizeof guarded, 3, record.Guarded);
  ORV_LOG(ctx, code, " Created %s Read %s Written %s Guarded %s", created, read, written, guarded);
  fclose(f);
  // The hook receives the record after fclose, so the dead stream pointer must not travel with it.
  record.Stream = nullptr;
  Hra6_Ku__ToKz__SoTru__My_Yz_wq(ctx, folder, name, &record);
  Rule(ctx, kTildeRule);
  Rule(ctx, kBlank);
}
