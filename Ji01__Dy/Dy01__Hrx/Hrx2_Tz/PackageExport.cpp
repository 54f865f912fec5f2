// Writes the start-up package from the SDK tree (developer key F9 and the
// build). Every source is read by its absolute path below the SDK folder.
#include "Hra6_Ku.h"
#include "Hrx2_Tz.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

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

// The SHA-256 of the header and the entries as written, in hex.
static void PackageDigest(const Hrx2_Tz__EntryPackage& head, void* const* buffers, char out[65]) {
  const void* parts[1 + HRX2_ENTRY_COUNT] = {&head};
  u64 sizes[1 + HRX2_ENTRY_COUNT] = {sizeof head};
  for (u32 i = 0; i < HRX2_ENTRY_COUNT; ++i) parts[1 + i] = buffers[i], sizes[1 + i] = (u32)head.Entries[i].Size;
  u8 digest[32];
  out[0] = 0;
  if (Hrx2_Tz__Sha256Parts(parts, sizes, 1 + HRX2_ENTRY_COUNT, digest)) Hrx2_Tz__DigestHex(digest, out);
}

// A package written from edited sources is not the one this build knows: its
// digest goes into the settings, so the next start trusts it. The build's own
// run of the export has no Security folder and records nothing.
static void DigestRecord(HriKx_v* ctx, const Hrx2_Tz__EntryPackage& head, void* const* buffers) {
  if (!SyKi_l.Paths[SYKI_PATH_SECURITY]) return;
  char hex[65];
  PackageDigest(head, buffers, hex);
  if (!hex[0]) return;
  const char* built = Hrx2_Tz__BuiltPackageDigest;
  if (built && strcasecmp(hex, built) == 0) return;
  Hrx2_Tz__TrustedDigestAdd(ctx, hex);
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
    // Written beside the old package (unnamed: a "~" file there may be the
    // user's) and put in its place by the durable replace: a full disk or a
    // power cut leaves the old one whole instead of a truncated one.
    const char* failed = nullptr;
    int error = 0;
    Hra6_Ku__Replace replace;
    const int fd = Hra6_Ku__ReplaceOpen(ctx, &replace, output, 0666);
    FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
      failed = fd >= 0 ? output : replace.Failed;
      error = errno;
      if (fd >= 0) Hra6_Ku__ReplaceClose(&replace, nullptr, fd, false, nullptr);
    } else {
      if (!WriteAll(file, &head, sizeof head)) failed = output;
      for (u32 i = 0; i < HRX2_ENTRY_COUNT && !failed; ++i) {
        u32 size = (u32)head.Entries[i].Size;
        ORV_LOG(ctx, 81, "TxKu__TrxChy: ToKz_%u Va_%s Frz_%u", i, EXO__ToKz__Va_vvkutf8[i], size);
        if (!WriteAll(file, buffers[i], size)) failed = output;
      }
      if (failed) error = errno;
      // A package that did not reach the disk whole is no success.
      const u32 step = Hra6_Ku__ReplaceClose(&replace, file, -1, !failed, failed ? nullptr : &error);
      if (step) failed = replace.Failed;
    }
    if (failed) {
      Hre5_Kwy__WriteFailed(ctx, 87, failed, error);
      result = 0;
    } else {
      DigestRecord(ctx, head, buffers);
    }
  }

  for (void* b : buffers) free(b);
  ORV_LOG(ctx, 83, "DROMELITH_EXPORT_END^TxKu__ChzYi( %s ): %s @ %1.2fs", result ? "Good" : "Fail", request->Name,
          SyKi_l.MoDz->Monotonic() - start);
  return result;
}
