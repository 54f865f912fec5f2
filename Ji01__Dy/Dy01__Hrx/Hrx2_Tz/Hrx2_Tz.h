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

ORV_API int Hrx2_Tz__PackageLoad(HriKx_v* ctx, u32 kind, u32 number, Hrx2_Tz__PackageRequest* request);
ORV_API int Hrx2_Tz__EntryPackageUnload(HriKx_v* ctx, u32 kind);
