// The media-provider gate: one log line per synchronisation, chosen by the
// kind of a media-bank element (its first word >> 4). The element is read
// under the box's shared gate, which is closed before any synchronisation
// runs. Only the user synchronisation does work: it leaves a note for
// operation (30, 0) naming three slots it pushed.
#include "FileAccess.h"
#include "Hra7_Ta.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

#include <string.h>

static constexpr u32 kGate = Orvanta__LogCode(2, 6, 3);  // 179
static constexpr u32 kNoteType = 558, kTextType = 13, kCodeType = 557;
static constexpr u32 kUserBox = 0x40000B, kUserType = 319, kUserKind = 7;
static constexpr u32 kSyncRow = 30, kSyncColumn = 0;

static void Line(HriKx_v* ctx, const char* text) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, kGate, "%s", text);
}

// Pushes a typed value and answers its slot index, or 0 when the stack failed
// or the slot does not hold the type it was pushed with (error convention).
static u16 PushValue(HriKx_v* ctx, u32 type, const void* value) {
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, type, value);
  if (n == 0) return 0;
  if (Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(ctx, n)) != type) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  return n;
}

static void UserSync(HriKx_v* ctx) {
  Hri1_Sz__HriKx__JzKo__ChyStz(ctx);
  const u16 note = PushValue(ctx, kNoteType, nullptr);  // zeroed
  if (note == 0) return;
  ctx->TopicFrame->CurrentSlot = note;
  const u64 text = (u64)8 << 32 | 1;  // {group 1, collection 8}
  const u16 text_slot = PushValue(ctx, kTextType, &text);
  if (text_slot == 0) return;
  const u16 code_slot = PushValue(ctx, kCodeType, nullptr);  // first word 0
  if (code_slot == 0) return;
  const ToVy user{0, kUserBox, {kUserType, kUserKind}};
  const u16 user_slot = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, 2, &user);
  if (user_slot == 0) return;
  if (Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(ctx, user_slot)) != kUserType) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return;
  }
  u16* words = (u16*)Hri1_Sz__JzSpy_p(ctx, note)->Data;
  if (!words) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return;
  }
  words[0] = text_slot;
  words[1] = code_slot;
  words[2] = user_slot;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, kSyncRow, kSyncColumn);
}

u64 JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Yy(HriKx_v* ctx) {
  const u32 current = ctx->TopicFrame->CurrentSlot;
  const ToVy reference = Hri1_Sz__JzSpy_p(ctx, current)->Reference;
  const u32 box = reference.TxVx, element = reference.Ti;
  JxKo__Ti_t* jx = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, 1, box, 0);
  const u8* item = jx ? (const u8*)Hrx2_Tz__KuTi_Ti_p(&jx->JxKz_KuTi, element) : nullptr;
  if (!item) {
    if (jx) Hrz_YxTo__Yi__My(ctx, YXTO_D3);
    Line(ctx, "UNEXPECTED: Synchronizing Media Provider was not Available");
    return 0;
  }
  u32 first;
  memcpy(&first, item, 4);
  const u32 kind = first >> 4;
  if (SyKi_l.MoDz)
    ORV_LOG(ctx, kGate, "MEDIAGATE_x%X [HriKx_%d] JiSx_Jz_%d JxKo_x%X = x%X JxKz_x%X Jy_x%X Fo_%d Hi_%d ", kind,
            ctx->BrainNumber, current, box, TXKU_STUDY_BASE | 0x9B, element, jx->ItemType, jx->JxKz_KuTi.Fo,
            jx->JxKz_KuTi.HrxKuHi);
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  switch (kind) {
    case 0: Line(ctx, "UNEXPECTED: Synchronizing Media Provider was not Available"); break;
    case 2:
      Line(ctx, "Synchronizing *You* as the User");
      UserSync(ctx);
      break;
    case 9: Line(ctx, "Synchronizing Calendars"); break;
    case 10: Line(ctx, "Synchronizing Connections"); break;
    case 11:
      Line(ctx, "Synchronizing Task Lists");
      Hra7_Ta__Goal__Sync_Yz_wq(ctx, 0);
      break;
    case 16: Line(ctx, "Synchronizing Storage Drives"); break;
    case 33: Line(ctx, "Synchronizing Music and Playlists"); break;
    default:
      if (SyKi_l.MoDz)
        ORV_LOG(ctx, kGate, "!!!_FAIL__MEDIAGATE: Unknown Idea Jy_x%X JiSx_Jz_%d JxKo_x%X", kind, current, box);
  }
  return 0;
}
