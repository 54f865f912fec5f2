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

// What the desktop tools made for the package type: the refreshes whose
// files (in the user's data folder, or the desktop entries' folder for the
// desktop database) are missing, empty or do not name the type, as bits.
// Both folders end in "/".
constexpr u32 HRZ7_REFRESH_MIME_DATABASE = 1, HRZ7_REFRESH_DESKTOP_DATABASE = 2;
ORV_API u32 Hrz7_Kru__ToolOutputsMissing(const char* data_folder, const char* applications_folder);
// Puts what the tools wrote below both folders on the disk (a sync of each
// file system holding one); a failure is logged.
ORV_API void Hrz7_Kru__ToolOutputsSync(HriKx_v* ctx, const char* data_folder, const char* applications_folder);
