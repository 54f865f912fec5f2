// ENTRY +128: the layout-state file saved under its package name. A save that
// fails says so with the path and the reason: the change would otherwise be
// lost without a word.
#include "Hrx2_Tz.h"
#include "Hra7_Ta.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <stdlib.h>

int Hrx2_Tz__TxKu__ChyYy__KoRi(HriKx_v* ctx, u32 kind, u32 number) {
  char* name = (char*)malloc(HRX2_NAME_BUFFER);
  if (!name) return 0;
  name[0] = 0;
  Hrx2_Tz__PackageRequest request{};
  request.Flags = 0x18;
  request.Name = name;
  int result = 0;
  if (Hrx2_Tz__PackageName(ctx, kind, number, &request)) {
    const char* folder = request.Folder ? request.Folder : "";
    errno = 0;
    result = SyKi_l.SyKwi && SyKi_l.SyKwi->LayoutWrite ? SyKi_l.SyKwi->LayoutWrite(ctx, folder, name)
                                                       : Hra7_Ta__INI_TxKu__Chy_y__KoRi(ctx, folder, name);
    if (!result) {
      int error = errno;
      char path[HRX2_NAME_BUFFER + 4096];
      Hra7_Ta__LayoutFailedPath(folder, name, path, sizeof path);
      Hre5_Kwy__WriteFailed(ctx, 87, path, error);
    }
  }
  free(name);
  return result;
}
