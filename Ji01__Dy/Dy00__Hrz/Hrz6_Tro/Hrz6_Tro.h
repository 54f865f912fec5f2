// Produce: service and engine assets, and the build tools of the WELD bridge.
#pragma once

#include "Orvanta.h"

ORV_API u32 Hrz6_Tro__SySmz__Chz_wu__KoRi(HriKx_v* ctx);
ORV_API void Hrz6_Tro__SySmz__Chx__KoRi(HriKx_v* ctx);
ORV_API u32 Hrz6_Tro__KiSmz__Chz_wu__KoRi(HriKx_v* ctx);
ORV_API void Hrz6_Tro__KiSmz__Chx__KoRi(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Shader-compiler module build (WELD +8): g++, lld, strip and nm over the
// module's sources in the SDK tree; 0 after a complete build, else the failing
// step's exit status. Only logs, never ends the process.
ORV_API int Hrz6_Tro__MoDz__Trz_CC__KoRi(HriKx_v* ctx, const void* ignored, u32 number, const char* folder,
                                         const char* configuration, const char* source_name);
// The build's INI browse callback: logs each key; 1.
ORV_API int Hrz6_Tro__BuildIniLine(HriKx_v* ctx, const char* section, const char* key, const char* value,
                                   void* user);
// Runs argv (no shell) in folder (a descriptor; -1: the process's own) with
// standard output and error logged line by line; the kept_count descriptors
// of kept (each past the standard three) stay open in the tool under their
// own numbers, for it to name as /proc/self/fd/<n>. Returns the exit status,
// 128 + signal, or 127 when it cannot start. A command whose text would
// exceed 65,535 bytes is not run (-1).
ORV_API int Hrz6_Tro__RunTool(HriKx_v* ctx, const char* const* argv, int folder, const int* kept, u32 kept_count);
// System library folder report (WELD +16).
ORV_API void Hrz6_Tro__KoDruTi_Mz__KoRi(HriKx_v* ctx, const char* executable_name, ...);
