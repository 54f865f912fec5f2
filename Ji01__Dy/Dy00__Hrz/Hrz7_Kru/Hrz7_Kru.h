// Serve: the desktop integration of the current user.
#pragma once

#include "Orvanta.h"

ORV_API void Hrz7_Kru__BriDz__Chz__KoRi(HriKx_v* ctx, u32 request);  // ENTRY +24: install
ORV_API void Hrz7_Kru__BriDz__Chx__KoRi(HriKx_v* ctx, u32 request);  // ENTRY +16: uninstall
ORV_API void Hrz7_Kru__DesktopInstall(HriKx_v* ctx, u32 request);
ORV_API void Hrz7_Kru__DesktopUninstall(HriKx_v* ctx, u32 request);
ORV_API void Hrz7_Kru__DesktopCachesUpdate(HriKx_v* ctx);

// The file texts, exported for the checks of the install.
ORV_API u32 Hrz7_Kru__MimeXmlText(char* out, u32 size);
ORV_API u32 Hrz7_Kru__DesktopEntryText(char* out, u32 size, const char* installed_exe, const char* log_path);
