/*
 * Opens and closes the PLATFORM and WELD bridges by setting or clearing their table pointers in
 * the system record. A non-null pointer means open, so a repeated open or close returns at once.
 * The log lines go through MoDz, which must be set first.
 */
#include "Hrz5_Ki.h"
#include "Hrx2_Tz.h"

#include <unistd.h>

static constexpr const char* kBridgeRule = "====-====-====-====-----====-====-====-====";

void Hrz5_Ki__PlatformOpen(HriKx_v* ctx) {
  if (SyKi_l.SyGwo) return;
  SyKi_l.SyGwo = &SyGwo__Table;
  ORV_LOG(ctx, 41, " ");
  ORV_LOG(ctx, 41, "%s", kBridgeRule);
  ORV_LOG(ctx, 45, "*SyGwo BRIDGE Open: PLATFORM (Cellar) Begins*");
}

void Hrz5_Ki__PlatformClose(HriKx_v* ctx) {
  if (!SyKi_l.SyGwo) return;
  Hrx2_Tz__EntryPackageUnload(ctx, 2);
  SyKi_l.SyGwo = nullptr;
  ORV_LOG(ctx, 45, "*SyGwo BRIDGE Closed:PLATFORM (Cellar) Ends*");
  ORV_LOG(ctx, 41, "%s", kBridgeRule);
  ORV_LOG(ctx, 41, " ");
}

void Hrz5_Ki__WeldOpen(HriKx_v* ctx) {
  if (SyKi_l.SyTro) return;
  SyKi_l.SyTro = &SyTro__Table;
  ORV_LOG(ctx, 41, " ");
  ORV_LOG(ctx, 41, "%s", kBridgeRule);
  ORV_LOG(ctx, 45, "*SyTro BRIDGE Open: WELD (Workshop) Begins*");
  // A failed chdir is only logged, and the opening goes on from the old working directory.
  if (SyKi_l.Strings.LaunchPath && chdir(SyKi_l.Strings.LaunchPath) != 0)
    ORV_LOG(ctx, 45, "WELD: cannot enter %s", SyKi_l.Strings.LaunchPath);
  // The last two arguments are variadic and so unchecked by type; empty text replaces null.
  SyKi_l.SyTro->LibraryFolder(ctx, "Orvanta__LNX_X64.w.elf", SyKi_l.Strings.Argv0 ? SyKi_l.Strings.Argv0 : "",
                              SyKi_l.Paths[SYKI_PATH_CACHE] ? SyKi_l.Paths[SYKI_PATH_CACHE] : "");
}

void Hrz5_Ki__WeldClose(HriKx_v* ctx) {
  if (!SyKi_l.SyTro) return;
  ORV_LOG(ctx, 45, "*SyTro BRIDGE Closed:WELD (Workshop) Ends*");
  ORV_LOG(ctx, 41, "%s", kBridgeRule);
  ORV_LOG(ctx, 41, " ");
  SyKi_l.SyTro = nullptr;
}
