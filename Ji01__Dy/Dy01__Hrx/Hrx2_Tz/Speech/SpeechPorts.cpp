// Speech, sound requests and the port of this host. Speech goes through the
// voice posts, which write their row and run (7,0); a sound is the three
// request bytes its consumer reads. The port text is typed by the user: it
// is read whole, saturating, and clamped before it becomes 16 bits, so no
// wrap turns a large number into a small port.
#include <string.h>

#include "Dumps.h"
#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hru5_Smz.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"
#include "TypingText.h"

namespace {

constexpr u32 kNoteLog = 209, kExecutionLog = 208;
constexpr u32 kSceneHook = 36, kOtherHook = 39;
constexpr u32 kSyncType = 597;
// The "Net Gates" row: flags, the port as typed, the port.
constexpr u32 kPortFlagsAt = 352, kPortTextAt = 376, kPortAt = 386, kPortRowBytes = kPortAt + 2;
constexpr u8 kPortChanged = 0x01;
// The bounds are those of the registered ports: below lie the system ports, above the range
// systems hand out for short-lived connections.
constexpr u32 kPortLeast = 1024, kPortMost = 49151;
constexpr u32 kLineRoom = 512, kSaidRoom = 512;

u64 Sound(HriKx_v* ctx, u32 sound, u32 effect) {
  JiWx__Sound(ctx, sound, effect);
  return 0;
}

// The line goes in as an argument of "%s", so a percent sign in it is printed and not read as a
// format.
u64 Announced(HriKx_v* ctx, const char* line, u32 sound, u32 effect) {
  ORV_LOG(ctx, kNoteLog, "%s", line);
  return Sound(ctx, sound, effect);
}

// Asks for the sound first, then logs it; the channel in the log line is a fixed 0.
u64 Played(HriKx_v* ctx, u32 sound, u32 effect) {
  Sound(ctx, sound, effect);
  ORV_LOG(ctx, kNoteLog, "Audio Ch_%d Sound_%d FX_%d", 0, (int)sound, (int)effect);
  return 0;
}

// Puts a reference to the given row of the sync targets in argument 1 before running (3,61), and
// answers with that operation's result. With no work plan the argument is left out and the
// operation still runs.
u64 Sync(HriKx_v* ctx, u32 row) {
  if (ctx->WorkPlan) ctx->WorkPlan->Arguments[1] = ToVy{row, JIWX_SYNC_TARGETS, {kSyncType, Tx_TiJy__JxKz_k}};
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 61);
}

// The format must take exactly one string, the word.
u64 Say(HriKx_v* ctx, const char* format, const char* word) {
  char text[kSaidRoom];
  Utf8_ChyBry__Fo_wu(text, sizeof text, format, word);
  HruKeDruPe__DruUtf8__VOC_TXT(ctx, 0, text);
  return 0;
}

}  // namespace

// The text must be zero-ended and not null. " +8080x" gives 8080, "80" gives 1024, "70000" gives
// 49151; "-5" stops at the minus sign with value 0 and gives 1024.
u32 JiWx__Port(const char* text) {
  const char* at = text;
  while (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r' || *at == '\v' || *at == '\f') ++at;
  if (*at == '+') ++at;
  u64 value = 0;
  // Once the value passes 49151 further digits are read but not added, so it never exceeds 49151 *
  // 10 + 9 = 491519, however long the text.
  for (; *at >= '0' && *at <= '9'; ++at)
    if (value <= kPortMost) value = value * 10 + (u32)(*at - '0');
  return value < kPortLeast ? kPortLeast : value > kPortMost ? kPortMost : (u32)value;
}

// The steps are independent: with no mind, no situation row or no scene record, the later ones
// still run.
u64 JiWx__DruMe__DruKz__Mx(HriKx_v* ctx) {
  if (ctx->Mind) {
    // The situation reference packs two numbers: the high 32 bits are passed first, the low 32
    // bits as the row.
    const u64 s = ctx->Mind->Situation;
    if (auto* row = (Hri1_Sz__WzSx_t*)JiWx__Row(ctx, YXTO_C3, 1, (u32)(s >> 32), 3, (u32)s,
                                                sizeof(Hri1_Sz__WzSx_t), 1)) {
      row->SceneRef = Hrx0_Ta__ElementRefMake(JIWX_SPACE_TIME, 0);
      // Closed before the scene is opened below, which goes through the same YXTO_C3.
      JiWx__Close(ctx, YXTO_C3, 1);
    }
  }
  if (JxKo__Ti_t* scene = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jo__Jx, JIWX_SPACE_TIME, 3)) {
    // A block with no elements is passed over.
    if (scene->JxWy_KuTi.Most) KuTi__TiYy__Frz_p(ctx, &scene->JxWy_KuTi, JIWX_SPACE_TIME, Tx_TiJy__JoDi_k, 0, 1);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  }
  Hra6_Ku__Mx__Su(ctx, kSceneHook, 0);
  return 0;
}

u64 JiWx__DruMe__DruKz__Me(HriKx_v* ctx) {
  Hra6_Ku__Mx__Su(ctx, kOtherHook, 0);
  return 0;
}

u64 JiWx__DruMe__DruKz__HruKeDruPe(HriKx_v* ctx) {
  SmaJiWxFe(ctx, kExecutionLog, "VOC_XPRS");
  const JzSpy__Ti_t* operand = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  if (!JiWx__NonEmpty(ctx, operand)) return 0;
  // The post is given the address of this copy, not of the slot's own field.
  const ToVy spoken = operand->Reference;
  return HruKeDruPe__DruKz__VOC_TXT(ctx, 1, &spoken);
}

// Speaks a word of the first unresolved dialog line. Only entries 0 to 9 name a line; from 10 up
// nothing is said.
u64 JiWx__DruMe__MiDru__HruKeDruPe(HriKx_v* ctx) {
  char line[kLineRoom + 8];
  line[0] = 0;
  auto* row = (TypingTextRecord*)JiWx__Row(ctx, YXTO_C0, 1, JIWX_COMPUTER_DIALOG, 3, 0, sizeof(TypingTextRecord), 1);
  if (!row) return 0;
  const u8 entry = row->FirstUnresolved;
  if (entry < 10) hre5_typing::Line(ctx, row->Terms[entry].Text, line, sizeof line, kLineRoom);
  // The row is closed on both paths before anything is spoken: the line is already in the local
  // buffer and the entry number in a local.
  JiWx__Close(ctx, YXTO_C0, 1);
  if (entry >= 10) return 0;
  return Say(ctx, "You said to say %s", JiWx__KroMe__Word(line));
}

u64 JiWx__DruMe__VaTa__PeHru(HriKx_v* ctx) {
  ORV_LOG(ctx, kNoteLog, "Audio Play");
  return Played(ctx, 9, 0);
}

u64 JiWx__DruMe__VaTa__KuHru(HriKx_v* ctx) {
  ORV_LOG(ctx, kNoteLog, "Audio Environment");
  return Say(ctx, "Say Something! %s", "who-who");
}

u64 JiWx__DruMe__Sync_GiTa(HriKx_v* ctx) { return Sync(ctx, 3); }
u64 JiWx__DruMe__Sync_Cntct(HriKx_v* ctx) { return Sync(ctx, 4); }
u64 JiWx__DruMe__Sync_Goal(HriKx_v* ctx) { return Sync(ctx, 5); }
// Unlike the sync requests, these two run their operation without setting an argument.
u64 JiWx__DruMe__HraKo_Ya(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 65); }
u64 JiWx__DruMe__HraKo_Yi(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 66); }

// Turns the typed port text into the stored port. An empty text is no error: it reads as 0 and
// stores 1024. The row is opened with 388 bytes, enough to reach the end of the two-byte port at
// 386.
u64 JiWx__DruMe__HraKo_Yu(HriKx_v* ctx) {
  u8* row = JiWx__Row(ctx, YXTO_C2, 1, JIWX_NET_GATES, 3, 0, kPortRowBytes, 1);
  if (!row) return 0;
  u64 typed;
  memcpy(&typed, row + kPortTextAt, 8);
  char text[128];
  text[0] = 0;
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &hre5_typing::kView, text, sizeof text, typed);
  // The cast loses nothing: the clamped value is at most 49151, which fits 16 bits.
  const u16 port = (u16)JiWx__Port(text);
  // The old port is read for the log line before it is overwritten.
  u16 old;
  memcpy(&old, row + kPortAt, 2);
  ORV_LOG(ctx, kNoteLog, "Port Changed to %d from %d", (int)port, (int)old);
  // Set on each request, also when the new port equals the old one; flag and port both change
  // before the row is closed.
  row[kPortFlagsAt] |= kPortChanged;
  memcpy(row + kPortAt, &port, 2);
  JiWx__Close(ctx, YXTO_C2, 1);
  return 0;
}

u64 JiWx__DruMe__HraKo_Yy(HriKx_v* ctx) {
  ORV_LOG(ctx, kNoteLog, "HraBru_$: Syncing");
  return 0;
}
u64 JiWx__DruMe__HraKo_ZzSte(HriKx_v* ctx) { return Announced(ctx, "Communicator Feature To-Do #4", 2, 0); }
u64 JiWx__DruMe__HraKo_ZzSto(HriKx_v* ctx) { return Announced(ctx, "Communicator Feature To-Do #5", 5, 1); }
u64 JiWx__DruMe__HraKo_ZzStu(HriKx_v* ctx) { return Announced(ctx, "Communicator Feature To-Do #6", 5, 2); }
u64 JiWx__DruMe__HraKo_Hru_Zx(HriKx_v* ctx) {
  ORV_LOG(ctx, kNoteLog, "Mic_Begin 3sec (1)");
  return 0;
}
u64 JiWx__DruMe__HraKo_Hru_Smi(HriKx_v* ctx) {
  SmaJiWxFe(ctx, kExecutionLog, "Play Audio FX");
  return Played(ctx, 5, 0);
}
u64 JiWx__DruMe__HraKo_ZzStz(HriKx_v*) { return 0; }
u64 JiWx__DruMe__HraKo_ZzStx(HriKx_v*) { return 0; }
u64 JiWx__DruMe__HraKo_ZzSta(HriKx_v*) { return 0; }
u64 JiWx__DruMe__HraKo_ZzSti(HriKx_v*) { return 0; }
u64 JiWx__DruMe__HraKo_ZzSty(HriKx_v*) { return 0; }
