// Open in desktop: a text from the working stack goes to the desktop opener,
// but only an http or https address or a file inside the system's folders,
// and always as one argument that cannot read as an option (an address
// starts with its scheme, a file with "/"). Anything else is refused with a
// log line and the error convention (21).
#include "FileAccess.h"
#include "Hrx5_Ji.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <string.h>
#include <strings.h>

static constexpr u32 kTextRoom = 2048;
static constexpr u32 kTextType = 13;

static bool Address(const char* text) {
  const char* rest = nullptr;
  if (strncasecmp(text, "https://", 8) == 0) rest = text + 8;
  else if (strncasecmp(text, "http://", 7) == 0) rest = text + 7;
  if (!rest || !*rest) return false;
  for (const char* p = text; *p; ++p)
    if ((unsigned char)*p <= ' ' || *p == 0x7F) return false;
  return true;
}

u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Tra(HriKx_v* ctx) {
  JzSpy__Ti_t* slot = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  if (Hri1_Sz__JzSpy__Jy_wu(slot) != kTextType || !slot->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  u64 reference;
  memcpy(&reference, slot->Data, sizeof reference);
  char text[kTextRoom + 1];
  const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, text, sizeof text, reference);
  char path[HRA6_PATH_ROOM];
  const char* target = nullptr;
  if (n > 1 && n <= kTextRoom) {
    if (Address(text)) target = text;
    else if (text[0] == '/' && Hra6_Ku__PathInside(ctx, text, path)) target = path;
  }
  if (!target) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, Orvanta__LogCode(2, 6, 5), "Open refused: not an http(s) address or a file of the system: \"%s\"",
              n > 1 && n <= kTextRoom ? text : "");
    Hrx5_Ji__ErrorVerb(ctx, ORV_TRANSFER_FAILED);
    return 0;
  }
  Hrz4_Bu__KeDe__MoTra_wi(ctx, nullptr, target, nullptr, 0);
  return 0;
}

u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__GeChyYe(HriKx_v* ctx) {
  Hra6_Ku__Mx__Su(ctx, 36, 0);
  return 0;
}

// Operations without effect.
u64 JiWx__SyTz2__Hra__Hra6_Ku__GeVy__Open(HriKx_v*) { return 0; }
u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_SmzYi(HriKx_v*) { return 0; }
u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_ChyDru(HriKx_v*) { return 0; }
u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_YzYu(HriKx_v*) { return 0; }
u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_ChyKriGru(HriKx_v*) { return 0; }
u64 JiWx__SyTz2__Hra__Hra6_Ku__KuTu_Smi(HriKx_v*) { return 0; }
u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Cho(HriKx_v*) { return 0; }
u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Chx(HriKx_v*) { return 0; }
u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Validate(HriKx_v*) { return 0; }
