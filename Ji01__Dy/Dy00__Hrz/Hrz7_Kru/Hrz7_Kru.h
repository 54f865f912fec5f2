// Serve: the desktop integration of the current user.
#pragma once

#include "Hra6_Ku.h"
#include "Orvanta.h"

ORV_API void Hrz7_Kru__BriDz__Chz__KoRi(HriKx_v* ctx, u32 request);  // ENTRY +24: install
ORV_API void Hrz7_Kru__BriDz__Chx__KoRi(HriKx_v* ctx, u32 request);  // ENTRY +16: uninstall
ORV_API void Hrz7_Kru__DesktopInstall(HriKx_v* ctx, u32 request);
ORV_API void Hrz7_Kru__DesktopUninstall(HriKx_v* ctx, u32 request);
ORV_API void Hrz7_Kru__DesktopCachesUpdate(HriKx_v* ctx);

// The file texts, exported for the checks of the install.
ORV_API u32 Hrz7_Kru__MimeXmlText(char* out, u32 size);
ORV_API u32 Hrz7_Kru__DesktopEntryText(char* out, u32 size, const char* installed_exe, const char* log_path);

// Installed files: 1 when the file at path holds exactly these bytes (or the
// same bytes as another file); a copy through a temporary file beside the
// destination, put in place by the durable replace only when whole (0, else
// the errno, with the path in the way noted in way unless it is null).
ORV_API u32 Hrz7_Kru__FileHolds(const char* path, const void* data, u64 size);
ORV_API u32 Hrz7_Kru__FilesEqual(const char* a, const char* b);
ORV_API int Hrz7_Kru__FileCopyWhole(const char* destination, const char* source, u32 mode, Hra6_Ku__InTheWay* way);
