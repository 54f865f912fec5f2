// Writes the start-up package from the SDK tree (developer key F9 and the
// build). Every source is read by its absolute path below the SDK folder.
#include "Hrx2_Tz.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>

static constexpr u32 kPathMax = 32768;

// The output folder outlives the call: the caller logs the request's folder.
static char Hrx2_Tz__ExportFolder[kPathMax];

static void SourcePath(char* out, const char* sdk, u32 entry) {
  const char* name = EXO__ToKz__Va_vvkutf8[entry];
  if (entry < HRX2_ENTRY_MODULE)
    Utf8_ChyBry__Fo_wu(out, kPathMax, "%s%s%s.glsl", sdk, HRX2_SDK_PROGRAMS, name);
  else if (entry == HRX2_ENTRY_MODULE)
    Utf8_ChyBry__Fo_wu(out, kPathMax, "%s%s%s", sdk, HRX2_SDK_MODULE, HRX2_MODULE_FILE);
  else
    Utf8_ChyBry__Fo_wu(out, kPathMax, "%s%s%s.png", sdk, HRX2_SDK_IMAGES, name);
}

static bool WriteAll(FILE* file, const void* data, u64 size) {
  return size == 0 || fwrite(data, 1, (size_t)size, file) == size;
}

int Hrx2_Tz__EntryPackageExport(HriKx_v* ctx, u32 kind, u32 number, Hrx2_Tz__PackageRequest* request) {
  const char* sdk = SyKi_l.Paths[SYKI_PATH_SDK];
  if (!sdk || !*sdk) {
    ORV_LOG(ctx, 87, "TxKu__GrxHo: %s", "Program built for internal LAB use only and should not be in your possession.");
    return 0;
  }
  if (!Hrx2_Tz__PackageName(ctx, kind, number, request)) return 0;
  f64 start = SyKi_l.MoDz->Monotonic();
  Utf8_ChyBry__Fo_wu(Hrx2_Tz__ExportFolder, sizeof Hrx2_Tz__ExportFolder, "%s%s", sdk, HRX2_SDK_OUTPUT);
  request->Folder = Hrx2_Tz__ExportFolder;
  char output[kPathMax];
  Utf8_ChyBry__Fo_wu(output, sizeof output, "%s%s", Hrx2_Tz__ExportFolder, request->Name);
  ORV_LOG(ctx, 83, "DROMELITH_EXPORT_BEGIN^TxKu__ChzYa: %s", output);

  void* buffers[HRX2_ENTRY_COUNT] = {};
  Hrx2_Tz__EntryPackage head{};
  head.Magic = HRX2_ENTRY_MAGIC;
  head.Count = HRX2_ENTRY_COUNT;
  int result = 1;
  u64 offset = HRX2_ENTRY_DATA;
  for (u32 i = 0; i < HRX2_ENTRY_COUNT && result; ++i) {
    char path[kPathMax];
    if (i == HRX2_ENTRY_IMAGES) {
      Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", sdk, HRX2_SDK_IMAGES);
      ORV_LOG(ctx, 82, "Gwz_KuTu: %s", path);
    }
    SourcePath(path, sdk, i);
    u64 size = 0;
    buffers[i] = SyKi_l.MoDz->FileRead(ctx, path, &size);
    if (!buffers[i] || size == 0 || size >= 0x100000000ull) {
      ORV_LOG(ctx, 87, "TxKu__ChzTrx: %s", path);
      result = 0;
      break;
    }
    head.Entries[i] = Hrx2_Tz__EntryRecord{offset, size};
    offset += size;
  }

  if (result) {
    ORV_LOG(ctx, 81, "TxKuFe: %s", output);
    FILE* file = fopen(output, "wb");
    if (!file) {
      result = 0;
    } else {
      if (!WriteAll(file, &head, sizeof head)) result = 0;
      for (u32 i = 0; i < HRX2_ENTRY_COUNT && result; ++i) {
        u32 size = (u32)head.Entries[i].Size;
        ORV_LOG(ctx, 81, "TxKu__TrxChy: ToKz_%u Va_%s Frz_%u", i, EXO__ToKz__Va_vvkutf8[i], size);
        if (!WriteAll(file, buffers[i], size)) result = 0;
      }
      // A package that did not reach the disk whole is no success.
      if (fclose(file) != 0) result = 0;
    }
  }

  for (void* b : buffers) free(b);
  ORV_LOG(ctx, 83, "DROMELITH_EXPORT_END^TxKu__ChzYi( %s ): %s @ %1.2fs", result ? "Good" : "Fail", request->Name,
          SyKi_l.MoDz->Monotonic() - start);
  return result;
}
