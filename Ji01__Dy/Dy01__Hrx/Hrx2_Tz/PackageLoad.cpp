// Package load: FILEGET until a usable file is found. The start-up package is
// checked, relocated and its shader-compiler module loaded; a package whose
// bytes fail the checks is removed and the search goes on where it stopped,
// one the system fails to load is kept and the load ends.
#include "Hrx2_Tz.h"
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

static constexpr u32 kPackageLog = 81;
static constexpr u32 kPackageError = 87;

int Hrx2_Tz__EntryPackageValid(const void* data, u64 size) {
  if (!data || size < HRX2_ENTRY_DATA) return 0;
  const Hrx2_Tz__EntryPackage* p = (const Hrx2_Tz__EntryPackage*)data;
  if (p->Magic != HRX2_ENTRY_MAGIC || p->Count != HRX2_ENTRY_COUNT) return 0;
  for (const Hrx2_Tz__EntryRecord& e : p->Entries) {
    u64 length = (u32)e.Size;
    if (e.Offset < HRX2_ENTRY_DATA || e.Offset > size || length > size - e.Offset) return 0;
  }
  return 1;
}

// Offsets become the addresses of the entries' bytes.
static void Relocate(u8* data) {
  Hrx2_Tz__EntryPackage* p = (Hrx2_Tz__EntryPackage*)data;
  for (Hrx2_Tz__EntryRecord& e : p->Entries) e.Offset = (u64)(uintptr_t)(data + e.Offset);
  SyKi_l.EntryTable = data + 32;
}

// What the take of a found start-up package came to. Only its own bytes
// make it damaged (the structure, the digest); a failure of the system after
// them (a module the system cannot load, no memory for the digest) says
// nothing about the file, which is kept.
enum TakeResult : u32 { TAKE_DONE = 0, TAKE_DAMAGED = 1, TAKE_SYSTEM = 2 };

// A package in a local folder is checked like a download: one flipped bit in
// a prelude would otherwise make every program fail to compile and leave a
// black window.
static TakeResult EntryPackageTake(HriKx_v* ctx, Hrx2_Tz__PackageRequest* request) {
  u8* data = (u8*)request->Data;
  if (!Hrx2_Tz__EntryPackageValid(data, request->LoadedSize)) {
    ORV_LOG(ctx, kPackageError, "Corrupt %s Dromelith. Please reinstall to recover.", "ENTRY");
    return TAKE_DAMAGED;
  }
  const int trusted = Hrx2_Tz__EntryPackageTrusted(ctx, data, request->LoadedSize);
  if (trusted == HRX2_TRUST_UNKNOWN) return TAKE_SYSTEM;
  if (trusted != HRX2_TRUST_LISTED) return TAKE_DAMAGED;
  Relocate(data);
  if (!Hrx2_Tz__ShaderModuleLoad(ctx)) {
    ORV_LOG(ctx, kPackageError, "Service #%d not loading into OS for %s Dromelith", 0, "ENTRY");
    return TAKE_SYSTEM;
  }
  return TAKE_DONE;
}

// Gives back what a take that failed holds; the loaded data is freed whether
// or not it was relocated.
static void EntryPackageRelease(HriKx_v* ctx, Hrx2_Tz__PackageRequest* request) {
  Hrx2_Tz__ShaderModuleUnload(ctx);
  free(request->Data);
  request->Data = nullptr;
  request->LoadedSize = 0;
  SyKi_l.EntryTable = nullptr;
}

int Hrx2_Tz__PackageLoad(HriKx_v* ctx, u32 kind, u32 number, Hrx2_Tz__PackageRequest* request) {
  if (!Hrx2_Tz__PackageName(ctx, kind, number, request)) return ORV_INVALID;
  if (kind == 1 && request->RemoteLocations == TxKuKro__KuGwu__Va_vpkutf8) Hrx2_Tz__RemoteLocationsEnsure(ctx);
  // The start-up package is always read into memory.
  if (kind == 1) request->Flags |= 8;
  for (;;) {
    int r = SyKi_l.MoDz->FileGet(ctx, request);
    if (r == ORV_ALL_FAILED) return ORV_ALL_FAILED;
    if (r == HRA6_FILEGET_UNREAD) return HRX2_PACKAGE_KEPT;
    if (r != ORV_OK) continue;
    const TakeResult taken = kind == 1 ? EntryPackageTake(ctx, request) : TAKE_DONE;
    if (taken == TAKE_DONE) break;
    const char* folder = request->Folder ? request->Folder : "";
    EntryPackageRelease(ctx, request);
    if (taken == TAKE_SYSTEM) {
      ORV_LOG(ctx, kPackageError, "KEPT %s%s: the system failed to take it, not its bytes", folder, request->Name);
      return HRX2_PACKAGE_KEPT;
    }
    ORV_LOG(ctx, kPackageLog, "ERS %s%s", folder, request->Name);
    SyKi_l.MoDz->FileRemove(ctx, folder, request->Name);
  }
  ORV_LOG(ctx, kPackageLog, "DM_INIT__FOUND: %s @ %s", request->Name, request->Folder ? request->Folder : "");
  return ORV_OK;
}

static char g_compiler[192];

const char* Hrx2_Tz__CompilerIdentity() { return g_compiler; }

void Hrx2_Tz__CompilerIdentitySet(const char* text) {
  Utf8_ChyBry__Fo_wu(g_compiler, sizeof g_compiler, "%s", text ? text : "");
}

int Hrx2_Tz__ShaderModuleLoad(HriKx_v* ctx) {
  Hrx2_Tz__ShaderModuleUnload(ctx);
  const void* bytes = nullptr;
  u64 size = 0;
  void* read = nullptr;
  char identity[sizeof g_compiler] = "";
  // The SDK tree's module wins over the package's: a developer rebuilds it there.
  const char* sdk = SyKi_l.Paths[SYKI_PATH_SDK];
  if (sdk && *sdk) {
    char path[32768];
    Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s%s", sdk, HRX2_SDK_MODULE, HRX2_MODULE_FILE);
    struct stat st;
    // A rebuild changes the file's time or place; hashing 8 MB at every start
    // would cost more than the compiles the name lets the renderer skip.
    if (stat(path, &st) == 0)
      Utf8_ChyBry__Fo_wu(identity, sizeof identity, "sdk %llu %llu %llu %lld.%09ld", (unsigned long long)st.st_dev,
                         (unsigned long long)st.st_ino, (unsigned long long)st.st_size, (long long)st.st_mtim.tv_sec,
                         (long)st.st_mtim.tv_nsec);
    read = SyKi_l.MoDz->FileRead(ctx, path, &size);
    bytes = read;
  }
  if (!bytes || size == 0) {
    free(read);
    read = nullptr;
    size = 0;
    const Hrx2_Tz__EntryRecord* table = (const Hrx2_Tz__EntryRecord*)SyKi_l.EntryTable;
    if (table) {
      bytes = (const void*)(uintptr_t)table[HRX2_ENTRY_MODULE].Offset;
      size = (u32)table[HRX2_ENTRY_MODULE].Size;
    }
    // Without the package's digest the module has no name: nothing is kept.
    const char* digest = Hrx2_Tz__TrustedPackageDigest();
    identity[0] = 0;
    if (*digest) Utf8_ChyBry__Fo_wu(identity, sizeof identity, "package %s", digest);
  }
  if (!bytes || size == 0) return 0;
  int descriptor = -1;
  void* handle = SyKi_l.MoDz->DsoLoadMemory(ctx, bytes, (u32)size, &descriptor);
  free(read);
  if (!handle) return 0;
  void* entry = SyKi_l.MoDz->DsoSymbol(ctx, handle, "SPV__Trz_y");
  if (!entry) {
    SyKi_l.MoDz->DsoUnloadMemory(ctx, handle, descriptor);
    return 0;
  }
  SyKi_l.ShaderModule.Entry = entry;
  SyKi_l.ShaderModule.Handle = handle;
  SyKi_l.ShaderModule.Descriptor = descriptor;
  Hrx2_Tz__CompilerIdentitySet(identity);
  return 1;
}

void Hrx2_Tz__ShaderModuleUnload(HriKx_v* ctx) {
  if (!SyKi_l.ShaderModule.Handle) return;
  SyKi_l.MoDz->DsoUnloadMemory(ctx, SyKi_l.ShaderModule.Handle, SyKi_l.ShaderModule.Descriptor);
  SyKi_l.ShaderModule.Handle = nullptr;
  SyKi_l.ShaderModule.Descriptor = -1;
  SyKi_l.ShaderModule.Entry = nullptr;
  g_compiler[0] = 0;
}

int Hrx2_Tz__EntryPackageUnload(HriKx_v* ctx, u32 kind) {
  if (kind != 1) return 0;
  Hrx2_Tz__ShaderModuleUnload(ctx);
  if (SyKi_l.EntryTable) free((u8*)SyKi_l.EntryTable - 32);
  SyKi_l.EntryTable = nullptr;
  return 0;
}
