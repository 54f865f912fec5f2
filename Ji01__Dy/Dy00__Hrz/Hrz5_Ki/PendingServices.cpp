// Weak stand-ins for services whose modules are not built yet. A module that
// defines the same function replaces its stand-in at link time; remove the
// stand-in when its module lands.
#include "Hrz5_Ki.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#define ORV_WEAK __attribute__((weak))

ORV_WEAK int Hrz5_Ki__SingleInstance(HriKx_v*) { return 1; }
ORV_WEAK void Hrz5_Ki__SingleInstanceUnlink(void) {}
ORV_WEAK u32 Hrz5_Ki__VersionFileExport(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); return 1; }
ORV_WEAK void Hrz0_Yx__GiSaKu__ChyKu(HriKx_v*, u32) { setenv("TZ", "GMT0", 1); tzset(); }

ORV_WEAK int Hrz4_Bu__ParseCommandLine(HriKx_v*) {
  SyKi_l.CommandFlags[1] = 1;
  for (int i = 1; i < SyKi_l.ArgCount; ++i)
    if (!strcmp(SyKi_l.ArgVector[i], "-t") && i + 2 < SyKi_l.ArgCount + 1) SyKi_l.CommandFlags[3] += 1;
  SyKi_l.Strings.Argv0 = strdup(SyKi_l.ArgVector[0]);
  return 1;
}

ORV_WEAK int Hra6_Ku__UserFoldersSet(HriKx_v* ctx) {
  const char* home = getenv("HOME");
  if (!home) return 0;
  char path[4096];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s/", home);
  SyKi_l.Paths[SYKI_PATH_HOME] = strdup(path);
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s/.local/state/Orvanta/Log/", home);
  if (SyKi_l.MoDz->MakePath(ctx, path) != 0) return 0;
  chmod(path, 0700);
  SyKi_l.Paths[SYKI_PATH_LOG] = strdup(path);
  return 1;
}

ORV_WEAK void Hra6_Ku__MediaFoldersFind(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); }
ORV_WEAK void Hra4_Bru__NETSERV__YaFz(void) {}
ORV_WEAK void Hra4_Bru__NETSERV__YiFz(HriKx_v*) {}
ORV_WEAK int Hrx2_Tz__PackageLoad(HriKx_v* ctx, u32 kind, u32, Hrx2_Tz__PackageRequest* request) {
  ORV_STUB_ONLY(ctx);
  if (kind != 5) return 0;
  if (request->Name) Utf8_ChyBry__Fo_wu(request->Name, HRX2_NAME_BUFFER, "DxKo.000.dm");
  request->Folder = SyKi_l.Paths[SYKI_PATH_LOG];
  return ORV_NOT_FOUND;
}
ORV_WEAK int Hrx2_Tz__EntryPackageUnload(HriKx_v*, u32) { return 0; }
ORV_WEAK int Hra5_Ka__KoMa__CPU_KaBzGra_wu(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); return 0; }
ORV_WEAK u32 Hrx6_Ku__KoMa__MEM_KuGry__MiB_wu(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); return 0; }
ORV_WEAK void Hre1_Dru__Query(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); }
ORV_WEAK void Hra4_Bru__NETSERV__YaZx(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); }
ORV_WEAK void Hra4_Bru__SaKoMz__ChaKa__NET_RADIOZ__SCAN(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); }
ORV_WEAK void Smz_KiSDL__Smz_BriYa(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); }
ORV_WEAK void Hrz4_Bu__HostEnd(HriKx_v*) {}
ORV_WEAK const char* Sy_KiVK__Smz_BriYa__Trx_vkutf8(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); return nullptr; }
ORV_WEAK void KiVK__RendererEnd(HriKx_v*) {}
ORV_WEAK int Hrz4_Bu__HostFrame(HriKx_v*) { return 0; }
ORV_WEAK int KiVK__RenderFrame(HriKx_v*) { return 0; }
ORV_WEAK void Hrz5_Ki__PlatformOpen(HriKx_v*) { SyKi_l.SyGwo = &SyGwo__Table; }
ORV_WEAK void Hrz5_Ki__PlatformClose(HriKx_v*) { SyKi_l.SyGwo = nullptr; }
ORV_WEAK void Hrz5_Ki__WeldOpen(HriKx_v*) { SyKi_l.SyTro = &SyTro__Table; }
ORV_WEAK void Hrz5_Ki__WeldClose(HriKx_v*) { SyKi_l.SyTro = nullptr; }

ORV_WEAK u32 Utf8__Timedate__Local__Fo_wu(char* out, u32 size, u32, f64 seconds) {
  time_t t = seconds > 0 ? (time_t)seconds : time(nullptr);
  struct tm tm;
  localtime_r(&t, &tm);
  return (u32)strftime(out, size, "%Y-%m-%d %H:%M:%S", &tm) + 1;
}

ORV_WEAK int Hrz4_Bu__MoTra__Smx_wi__KoRi(HriKx_v* ctx, int, const char*, char* out, u32 out_size, u32* out_length) {
  ORV_STUB_ONLY(ctx);
  if (out && out_size) out[0] = 0;
  if (out_length) *out_length = 0;
  return 1;
}
ORV_WEAK int Hrz4_Bu__NOTIZ_BriYy__Cha__KoRi(HriKx_v* ctx, int, const char*, const char*, const char*) {
  ORV_STUB_ONLY(ctx);
  return 1;
}
ORV_WEAK int Hrz4_Bu__SmaKu__KeTra_wi__KoRi(HriKx_v*, const char*, const char*, const char*, const char*,
                                            const char*, const char*) {
  return 2;
}
ORV_WEAK int Hrz4_Bu__PBAR_VoYe__Cha__KoRi(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); return 1; }
ORV_WEAK int Hra6_Ku__ToKzMi__Yz_q__KoRi(HriKx_v* ctx, Hrx2_Tz__PackageRequest*) {
  ORV_STUB_ONLY(ctx);
  return ORV_ALL_FAILED;
}
ORV_WEAK int Hra4_Bru__NETSERV__KeDruMe__JSON__Yz_q__KoRi(HriKx_v* ctx, const char*, const char*, const char*,
                                                          const char*, const char*, const char*, const char*,
                                                          const char*, const char*, const char*, const char*) {
  ORV_STUB_ONLY(ctx);
  return ORV_TRANSFER_FAILED;
}
ORV_WEAK void Hrz4_Bu__CLI__MoSmx__KoRi(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); }
ORV_WEAK void Hrz7_Kru__BriDz__Chx__KoRi(HriKx_v* ctx, u32) { ORV_STUB_ONLY(ctx); }
ORV_WEAK void Hrz7_Kru__BriDz__Chz__KoRi(HriKx_v* ctx, u32) { ORV_STUB_ONLY(ctx); }
ORV_WEAK u32 Hrx6_Ku__GwxFrz__ChzFrz_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord*, u64) { ORV_STUB_ONLY(ctx); return 0; }
ORV_WEAK u32 Hrx6_Ku__GwxFrz__ChyGy_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord*, u64) { ORV_STUB_ONLY(ctx); return 0; }
ORV_WEAK void Hrx6_Ku__GwxFrz__ChxFrz__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord*) { ORV_STUB_ONLY(ctx); }
ORV_WEAK void* Hrx6_Ku__GwxFrz__TaMi_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord*, u64) { ORV_STUB_ONLY(ctx); return nullptr; }
ORV_WEAK void* Hrx6_Ku__GwxFrz__TaChyGy_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord*, u64) { ORV_STUB_ONLY(ctx); return nullptr; }
ORV_WEAK void Hrx6_Ku__GwxFrz__TaMe__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord*) { ORV_STUB_ONLY(ctx); }
ORV_WEAK void* Hrx6_Ku__GwxTa__TiMi_y__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord*, u64) { ORV_STUB_ONLY(ctx); return nullptr; }
ORV_WEAK void Hrx6_Ku__GwxTa__TiMe__KoRi(HriKx_v* ctx, Hrx6_Ku__MemoryRecord*) { ORV_STUB_ONLY(ctx); }
ORV_WEAK int Hrx2_Tz__TxKu__ChyYy__KoRi(HriKx_v* ctx, u32, u32) { ORV_STUB_ONLY(ctx); return 1; }
ORV_WEAK int Hra7_Ta__PDF__Chy_y__KoRi(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); return 0; }
ORV_WEAK int Hra7_Ta__ToJy_INI__FuTi_y__KoRi(HriKx_v* ctx, SyKwi__IniCallbackFn, const char*, void*) {
  ORV_STUB_ONLY(ctx);
  return 0;
}
ORV_WEAK int Hra7_Ta__INI_TxKu__ChzDe__KoRi(HriKx_v* ctx, const char*, const char*) { ORV_STUB_ONLY(ctx); return 1; }
ORV_WEAK int Hra7_Ta__INI_TxKu__My_y__KoRi(HriKx_v*, const char*, const char*, const char*, void*) { return 1; }
ORV_WEAK int Hra7_Ta__INI_TxKu__Chy_y__KoRi(HriKx_v* ctx, const char*, const char*) { ORV_STUB_ONLY(ctx); return 1; }
ORV_WEAK u32 Hre7_Me__Utf8_VxKz__ChyMeHy_wu__KoRi(char* out, u32 size, u64 value) {
  return Utf8_ChyBry__Fo_wu(out, size, "0b%b", (u32)value);
}
ORV_WEAK u32 Hre7_Me__Utf8_VxKz__ChyMeVy_wu__KoRi(char* out, u32 size, u64 value) {
  return Utf8_ChyBry__Fo_wu(out, size, "0x%lX", (unsigned long)value);
}
ORV_WEAK u32 Hre7_Me__Utf8_VxKz__ChyMeFra_wu__KoRi(char* out, u32 size, u64 value) {
  return Utf8_ChyBry__Fo_wu(out, size, "%ld", (long)(u32)value);
}
ORV_WEAK u32 Hre7_Me__Utf8_VxKra__ChyMeFra_wu__KoRi(char* out, u32 size, f64 value) {
  return Utf8_ChyBry__Fo_wu(out, size, "%f", value);
}
ORV_WEAK int Hru6_Kry__KeDru_Chz__KoRi(HriKx_v* ctx, u32, const char*) { ORV_STUB_ONLY(ctx); return 1; }
ORV_WEAK int Hrz6_Tro__MoDz__Trz_CC__KoRi(HriKx_v* ctx, const void*, u32, const char*, const char*, const char*) {
  ORV_STUB_ONLY(ctx);
  return 1;
}
ORV_WEAK void Hrz6_Tro__KoDruTi_Mz__KoRi(HriKx_v* ctx, const char*, ...) { ORV_STUB_ONLY(ctx); }
ORV_WEAK u32 Hrz5_Ki__LayoutVersion(void) { return 1; }
