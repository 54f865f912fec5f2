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
