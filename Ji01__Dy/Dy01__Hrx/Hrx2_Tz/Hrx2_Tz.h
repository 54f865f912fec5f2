// Domain: package files, FILEGET, the start-up package and its module.
#pragma once

#include "Orvanta.h"

// The request record of one package fetch; zeroed by the caller.
struct Hrx2_Tz__PackageRequest {
  u64 Reserved0;
  u64 LoadedSize;
  f64 StartTime;
  f64 Duration;
  u8 Reserved1[2];
  u8 Flags;        // 4 personal folder, 8 load into memory, 0x10 move a local find into the primary folder
  u8 Reserved2;
  u16 LocalIndex, LocalCount;
  u16 NearbyIndex, NearbyCount;
  u16 RemoteIndex, RemoteCount;
  const char** LocalFolders;
  const char** NearbyLocations;
  const char** RemoteLocations;
  char* Name;      // at least 32,767 bytes
  const char* Folder;
  void* Data;
};
static_assert(sizeof(Hrx2_Tz__PackageRequest) == 96);
static_assert(offsetof(Hrx2_Tz__PackageRequest, Flags) == 34);
static_assert(offsetof(Hrx2_Tz__PackageRequest, LocalIndex) == 36);
static_assert(offsetof(Hrx2_Tz__PackageRequest, RemoteIndex) == 44);
static_assert(offsetof(Hrx2_Tz__PackageRequest, LocalFolders) == 48);
static_assert(offsetof(Hrx2_Tz__PackageRequest, Name) == 72);
static_assert(offsetof(Hrx2_Tz__PackageRequest, Data) == 88);

constexpr u32 HRX2_NAME_BUFFER = 32767;

ORV_API const char* TxKuKro__KuGwu__Va_vpkutf8[4];  // remote base locations of the start-up package

// Fills the request's folder and file name for (kind, number); 0 for a kind above
// 15, a null request or a request without a name buffer.
ORV_API u32 Hrx2_Tz__PackageName(HriKx_v* ctx, u32 kind, u32 number, Hrx2_Tz__PackageRequest* request);
ORV_API int Hrx2_Tz__PackageLoad(HriKx_v* ctx, u32 kind, u32 number, Hrx2_Tz__PackageRequest* request);
// Hrx2_Tz__PackageLoad's result for a package the system failed to read, or a
// start-up package found sound that it failed to load (its module, memory):
// the file is kept as it is and the load ends.
constexpr int HRX2_PACKAGE_KEPT = 32;
ORV_API int Hrx2_Tz__EntryPackageUnload(HriKx_v* ctx, u32 kind);

// Package kinds and their names (index = kind); kinds 4 to 7 are personal.
constexpr u32 HRX2_KINDS = 16;
ORV_API const char* const Hrx2_Tz__PackageKindNames[HRX2_KINDS];
// The name of a package file ("%s.%03X.dm" and the personal forms) into out:
// length + 1, or 0 for a kind above 15.
ORV_API u32 Hrx2_Tz__PackageFileName(u32 kind, u32 number, char* out, u32 size);
// The host name's part of every file name made from it (the user's stores
// and their companions, the layout state, the log page): the run's one read
// of it (SyKi_l.Strings.HostName) as the host box's text gives it back, made
// safe for a file name (Hrx2_Tz__FileNamePart), into out; each other byte
// FILEGET refuses in a name (Hra6_Ku__FileNameValid: ":", ",", ";", "\\",
// "?", "*", "|", the quote, "<", ">") becomes "_". A part so changed, or one
// that would be longer than HRX2_HOST_PART_MOST bytes (a host name of many
// bytes that are not UTF-8, each three bytes in that form), is cut at a
// character's end and given "~" and a hash of the host name's bytes, so
// that every name made from it fits a file name, is found again, and is its
// host's own. Length + 1; 0 while the host name is unknown or when out is
// smaller than the part.
constexpr u32 HRX2_HOST_PART_ROOM = 192;
constexpr u32 HRX2_HOST_PART_MOST = 165;
ORV_API u32 Hrx2_Tz__HostNamePart(char* out, u32 size);
// The user name's part of a name made from it (SyKi_l.Strings.UniqueUserName,
// "" while unknown), into out, at most most bytes (most above 255 counts as
// 255). HRX2_USER_IN_NAME, for a part inside a package file's name (the
// layout state, the personal kinds): each byte such a name may not hold
// (Hra6_Ku__FileNameValid: a control byte, "/" and the other ten) becomes
// "_". HRX2_USER_FOLDER, for a folder of its own ("/home/<user>"): "/"
// becomes "_", and "." and ".." are no part of their own. A part that was
// changed so, or is longer than most, is cut at a character's end and given
// "~" and 16 hex digits of a hash of the user name's bytes, as the host part
// is: every other name keeps its form (and its files their names), and users
// whose names differ keep parts that differ. Length + 1; 0 when out is
// smaller than the part or most leaves no room for the hash.
constexpr u32 HRX2_USER_IN_NAME = 0;
constexpr u32 HRX2_USER_FOLDER = 1;
ORV_API u32 Hrx2_Tz__UserNamePart(u32 rule, u32 most, char* out, u32 size);
// The one bound of both parts: part (length bytes, room for most + 1) as it
// is while it is at most most bytes and not changed; else its first bytes up
// to a character's end, "~" and 16 hex digits of a hash of raw (the name it
// was made from). The part's new length; 0 when most is below 17.
constexpr u32 HRX2_PART_HASH = 17;  // "~" and 16 hex digits
ORV_API u32 Hrx2_Tz__NamePartBound(char* part, u32 length, const char* raw, u32 most, bool changed);

// The start-up package: a 32-byte header, 63 entries of {offset, size}, then
// the entries' bytes. After loading, each offset is the address of its bytes.
constexpr u64 HRX2_ENTRY_MAGIC = 0x82002;
constexpr u32 HRX2_ENTRY_COUNT = 63;
constexpr u32 HRX2_ENTRY_PROGRAMS = 56;  // entries 0..55, then the two preludes
constexpr u32 HRX2_ENTRY_MODULE = 58;    // the shader-compiler module
constexpr u32 HRX2_ENTRY_IMAGES = 59;    // 59..62
constexpr u64 HRX2_ENTRY_DATA = 1040;    // where the entries' bytes begin
struct Hrx2_Tz__EntryRecord {
  u64 Offset;  // from the start of the file; an address once loaded
  u64 Size;    // readers use the low 32 bits
};
struct Hrx2_Tz__EntryPackage {
  u64 Magic;
  u64 Count;
  u8 Zero[16];
  Hrx2_Tz__EntryRecord Entries[HRX2_ENTRY_COUNT];
};
static_assert(sizeof(Hrx2_Tz__EntryRecord) == 16);
static_assert(offsetof(Hrx2_Tz__EntryPackage, Count) == 8);
static_assert(offsetof(Hrx2_Tz__EntryPackage, Entries) == 32);
static_assert(sizeof(Hrx2_Tz__EntryPackage) == HRX2_ENTRY_DATA);

// Folders of the SDK tree, below the SDK folder.
#define HRX2_SDK_PROGRAMS "Kri01__Sy_TEK/TxKu00__SyFz_ORIGIN/Tx03__Ji/Ji01__Dy/Dy07__Hry/JiSi/"
#define HRX2_SDK_MODULE "Kri01__Sy_TEK/TxKu02__SyGwo_PLATFORM/Tx03__Ji/Ji02__Swi/libSPV/JiSwiTre/"
#define HRX2_SDK_IMAGES "Kri01__Sy_TEK/TxKu01__SyKwi_ENTRY/Tx02__Ja/"
#define HRX2_SDK_OUTPUT "Kri07__Mx_POST/Mx02__TxKuCho_DROMEL/"
#define HRX2_MODULE_FILE "SPV__LNX_X64.w.JiSwiTre"

// The shader-compiler entry "SPV__Trz_y": (ctx, unit name, program number,
// source length including the terminating zero, GLSL source, out SPIR-V size
// in bytes, out SPIR-V words allocated with malloc) -> non-zero on success.
typedef int (*Hrx2_Tz__CompileFn)(void* ctx, const char* unit, u32 program, u32 length, const char* source,
                                  u32* out_size, u32** out_words);

ORV_API int Hrx2_Tz__ShaderModuleLoad(HriKx_v* ctx);
ORV_API void Hrx2_Tz__ShaderModuleUnload(HriKx_v* ctx);
// A text that names the loaded shader-compiler module: it changes whenever the
// module may compile differently ("" while none is loaded). Programs compiled
// earlier and kept on disk are taken only under the same text.
ORV_API const char* Hrx2_Tz__CompilerIdentity();
ORV_API void Hrx2_Tz__CompilerIdentitySet(const char* text);
ORV_API int Hrx2_Tz__EntryPackageExport(HriKx_v* ctx, u32 kind, u32 number, Hrx2_Tz__PackageRequest* request);

// 1 when a start-up package can be relocated safely: at least 1040 bytes, the
// magic, 63 entries, and every entry inside the file after the table.
ORV_API int Hrx2_Tz__EntryPackageValid(const void* data, u64 size);

// The download locations are the settings "package_location_1" .. "_4"
// (https only; the defaults lie under ".invalid"), read into
// TxKuKro__KuGwu__Va_vpkutf8 by the first start-up package load. Returns the
// number of locations refused.
ORV_API u32 Hrx2_Tz__RemoteLocationsRead(HriKx_v* ctx);
ORV_API void Hrx2_Tz__RemoteLocationsEnsure(HriKx_v* ctx);  // reads them once
// A start-up package, found in a folder or downloaded, is used only when its
// SHA-256 is listed in the setting "entry_package_sha256" (hex digests
// separated by blanks or commas) or is the digest of the package this build
// wrote: HRX2_TRUST_LISTED when it is, HRX2_TRUST_NONE when it is not, and
// HRX2_TRUST_UNKNOWN when the digest cannot be computed (no memory) or the
// settings cannot be read: a failure of the system, which says nothing about
// the bytes.
constexpr int HRX2_TRUST_NONE = 0;
constexpr int HRX2_TRUST_LISTED = 1;
constexpr int HRX2_TRUST_UNKNOWN = 2;
ORV_API int Hrx2_Tz__EntryPackageTrusted(HriKx_v* ctx, const void* data, u64 size);
// The hex SHA-256 of the start-up package last found trusted ("" before).
ORV_API const char* Hrx2_Tz__TrustedPackageDigest();
// Adds a hex digest to the front of "entry_package_sha256" in the settings file
// (kept to the newest few); 1 when stored or already listed, 0 when the
// settings cannot be read or written.
ORV_API int Hrx2_Tz__TrustedDigestAdd(HriKx_v* ctx, const char* hex);
// The SHA-256 of data as 64 lower-case hex digits and a zero.
ORV_API void Hrx2_Tz__Sha256Hex(const void* data, u64 size, char out[65]);
// The SHA-256 of n pieces one after the other; false when it cannot be made.
ORV_API bool Hrx2_Tz__Sha256Parts(const void* const* parts, const u64* sizes, u32 n, u8 out[32]);
// A 32-byte digest as 64 lower-case hex digits and a zero byte.
ORV_API void Hrx2_Tz__DigestHex(const u8 digest[32], char out[65]);
// The hex SHA-256 of the start-up package this build wrote ("" when unknown).
ORV_API const char* Hrx2_Tz__BuiltPackageDigest;

// The operation handlers, one header per family in the sub-folders (the
// developer operations F8 and F10 among them).
#include "Handlers.h"

// Entry names of the start-up package; the first 56 are the compute programs.
ORV_API const char* const EXO__ToKz__Va_vvkutf8[63];
// ENTRY +128: saves the layout state into the file of package (kind, number).
ORV_API int Hrx2_Tz__TxKu__ChyYy__KoRi(HriKx_v* ctx, u32 kind, u32 number);

// ---------------------------------------------------------------------------
// Store signals. The sizings hold the signal record exclusively (slot C.0)
// and do nothing when it cannot be opened. Sound: n = the defaults word at
// byte 168 two-byte samples (+680 := n, +668 := 2n); colour: m = the word at
// byte 192, m x m four-byte values (+680, +684 := m, +668 := 4m^2). The buffer
// is zeroed and the change counter raised (skipping 0); a refused buffer
// leaves +668, +680 and +684 at 0, the counter as it was and status 17.
// (Hrx2_Tz__TxKu__SyKwi__JaTrz, which makes both, is declared with the
// runtime start in Hrz5_Ki.h.)
ORV_API void JaTrz__SyKwi__PeCho(HriKx_v* ctx, u32 id);
ORV_API void JaTrz__SyKwi__PoCho(HriKx_v* ctx, u32 id);
