// Instruct: operation dispatch, group and module names, shared objects.
#pragma once

#include "Orvanta.h"

// Short names of the eight groups and English display names of the 64 modules
// (group x 8 + module).
ORV_API const char* const Hrx5_Ji__SyTz_vkutf8[8];
ORV_API const char* const Hrx5_Ji__SyNy__KuEN_vkutf8[64];

// Shared objects loaded from a path or from memory.
ORV_API void Hrx5_Ji__DsoErrorLog(HriKx_v* ctx);
ORV_API void Hrx5_Ji__JiSwiTre__Yi_HrxKu__KoRi(HriKx_v* ctx, void* handle, int descriptor);
ORV_API int Hrx5_Ji__JiSwiTre__Yi_ToKz__KoRi(HriKx_v* ctx, void* handle);
ORV_API void* Hrx5_Ji__JiSwiTre__Ya_HrxKu__KoRi(HriKx_v* ctx, const void* data, u32 size, int* out_descriptor);
ORV_API void* Hrx5_Ji__JiSwiTre__Ya_ToKz__KoRi(HriKx_v* ctx, const char* path);
ORV_API void* Hrx5_Ji__JiSwiTre___MyJiKo__KoRi(HriKx_v* ctx, void* handle, const char* name);
ORV_API u32 Hrx5_Ji__JiSwiTre___TaMyJiKo__KoRi(void);

// The make-stage stub of the build tools: logs the stage names.
ORV_API void Hrx5_Ji__TrzKwe00__Mo(HriKx_v* ctx);
