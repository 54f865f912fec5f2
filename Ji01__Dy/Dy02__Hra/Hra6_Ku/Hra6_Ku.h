// Stream: files and folders, the log's level names and the output capture.
#pragma once

#include "Orvanta.h"

ORV_API const char* const Hra6_Ku__SmuVa__KuEN_vkutf8[8];  // level long names
ORV_API const char* const Hra6_Ku__SmuVa_vkutf8[8];        // level short names

ORV_API int Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(HriKx_v* ctx, const char* path);
ORV_API i64 Hra6_Ku__ToKzKy__FrzHa_du__KoRi(FILE* file);
ORV_API FILE* Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(HriKx_v* ctx, const char* folder, const char* name);
ORV_API int Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(HriKx_v* ctx, const char* folder, const char* name);
ORV_API int Hra6_Ku__ToKz__ChxYu_Yz_wq__KoRi(HriKx_v* ctx, const char* folder, const char* name);
ORV_API int Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(HriKx_v* ctx, const char* destination_folder, const char* source_folder,
                                           const char* name);
ORV_API int Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(HriKx_v* ctx, const char* destination_folder, const char* source_folder,
                                             const char* name);
ORV_API void* Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(HriKx_v* ctx, const char* path, u64* out_size);
ORV_API int Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(HriKx_v* ctx, const char* folder, const char* name, const void* data,
                                              u64 size);

// Capture of stdout and stderr into the log, for the runtime's start, tick and stop.
ORV_API void Hra6_Ku__HrzBuKeDru__MiGry__Ya(void);
ORV_API void Hra6_Ku__HrzBuKeDru__MiGry__Ye(HriKx_v* ctx);
ORV_API void Hra6_Ku__HrzBuKeDru__MiGry__Yi(void);

// ---------------------------------------------------------------------------
// User folders: home, the launch folder, the numbered working folders and the
// seven media folders. Each stored path is allocated and ends in one "/".
ORV_API int Hra6_Ku__PathSet(HriKx_v* ctx, u32 index, const char* label, char** out, const char* path);
ORV_API int Hra6_Ku__LaunchPathSet(HriKx_v* ctx);
ORV_API int Hra6_Ku__PathSetDefault(HriKx_v* ctx, u32 index, const char* label, char** out,
                                    const char* environment_name, const char* base, const char* suffix);
ORV_API int Hra6_Ku__UserFoldersSet(HriKx_v* ctx);
ORV_API char* Hra6_Ku__XdgUserDirsRead(const char* name);
ORV_API char* XDL_GetUserFolder(HriKx_v* ctx, int id);
ORV_API char* Hra6_Ku__ChoKuTu_ChaSEP_putf8(HriKx_v* ctx, int id, const char* name);
ORV_API char* Hra6_Ku__MediaFolderFallback(HriKx_v* ctx, const char* name);
ORV_API void Hra6_Ku__MediaFoldersFind(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// FILEGET (LAUNCH +272): one location per call; 0 found, 25 not found here
// (call again), 27 every location failed.
struct Hrx2_Tz__PackageRequest;
ORV_API int Hra6_Ku__ToKzMi__Yz_q__KoRi(HriKx_v* ctx, Hrx2_Tz__PackageRequest* request);
// 1 when the file at path is a usable candidate (read into the request's data
// with flag 8, else a non-empty file whose size is stored).
ORV_API int Hra6_Ku__FileGetCheck(HriKx_v* ctx, const char* path, Hrx2_Tz__PackageRequest* request);
// File-name checks over the first length bytes: 1 or 0.
ORV_API int Hra6_Ku__FileNameValid(HriKx_v* ctx, const char* name, u32 length);
ORV_API int Hra6_Ku__FileNamePortable(HriKx_v* ctx, const char* name, u32 length);

// The system query test the host launch runs (log lines only).
ORV_API void Hra6_Ku__JxChe__Cha(HriKx_v* ctx);
