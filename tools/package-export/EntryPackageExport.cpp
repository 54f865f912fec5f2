// Build tool: writes the start-up package from an SDK folder with the
// program's own export (the operation behind the developer key F9).
// Usage: EntryPackageExport SDK_FOLDER
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2 || !argv[1][0]) {
    fprintf(stderr, "usage: %s SDK_FOLDER\n", argv[0]);
    return 2;
  }
  SyKi_l.StdCapture = SyKi__StdCapture{-1, -1, -1, -1, -1, -1, 0, 0};
  SyKi_l.ArgCount = argc;
  SyKi_l.ArgVector = argv;
  SyKi_l.MoDz = &MoDz__Table;
  SyKi_l.StartClock = SyKi_l.MoDz->Monotonic();
  static char sdk[32768];
  size_t n = strlen(argv[1]);
  Utf8_ChyBry__Fo_wu(sdk, sizeof sdk, argv[1][n - 1] == '/' ? "%s" : "%s/", argv[1]);
  SyKi_l.Paths[SYKI_PATH_SDK] = sdk;

  // The request the F9 key builds.
  static char name[HRX2_NAME_BUFFER];
  Hrx2_Tz__PackageRequest request{};
  request.Flags = 0x18;
  request.RemoteLocations = TxKuKro__KuGwu__Va_vpkutf8;
  request.RemoteCount = 4;
  request.Name = name;
  int result = Hrx2_Tz__EntryPackageExport(nullptr, 1, 0, &request);
  if (result) printf("\n%s%s\n", request.Folder, request.Name);
  SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
  SyKi_l.MoDz = nullptr;
  return result ? 0 : 1;
}
