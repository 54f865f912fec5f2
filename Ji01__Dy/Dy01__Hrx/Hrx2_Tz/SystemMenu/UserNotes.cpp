// User notes, session requests, the stdout drain and the user's display
// name. A note travels as one operand list on the stack, so the handler at
// (1,17) is the only place that decides how loud a note is.
#include <string.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hru5_Smz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr u32 kNoteLog = 35;
// Entries of the system phrase table: modules are looked up by code >> 3, levels by code & 7.
constexpr u32 kModuleNames = 154, kLevelNames = 200;
constexpr u32 kNameRoom = 192, kTextRoom = 512;
constexpr Hre7_Me__TextView kView = Hre7_Me__View(0x1000FF001ull);
constexpr ToVy kSender{0, JIWX_KNOWN_USERS, {319, 7}};

// The phrase, or the English name when the phrase table has none.
void Name(HriKx_v* ctx, char* out, u32 entry, u32 index, const char* english) {
  // The empty first byte is the test for a missing phrase: if the lookup writes nothing, it is
  // still 0 and the English name is used.
  out[0] = 0;
  Hre7_Me__Utf8_ChyVi_putf8(ctx, &kView, out, kNameRoom, HRE7_SYSTEM_PHRASES, entry, index);
  if (!out[0]) Utf8_ChyBry__Fo_wu(out, kNameRoom, "%s", english);
}

}  // namespace

void Hrz4_Bu__KeSma__DruMe__DruKz(HriKx_v* ctx, u32 code, u32 collection, u32 index) {
  u16 note = 0, text = 0, code_slot = 0;
  if (!JiWx__Push(ctx, JIWX_USER_NOTE, nullptr, &note)) return;
  ctx->TopicFrame->CurrentSlot = note;
  JzSpy__Ti_t* t = JiWx__Push(ctx, JIWX_TEXT_REFERENCE, nullptr, &text);
  if (!t) return;
  // Collection in the high half, index in the low half: 0x12 and 0x34 give 0x0000001200000034.
  const u64 reference = (u64)collection << 32 | index;
  memcpy(t->Data, &reference, 8);
  JzSpy__Ti_t* c = JiWx__Push(ctx, JIWX_NOTE_CODE, nullptr, &code_slot);
  if (!c) return;
  // The code is module * 8 + level: module 2 at level 5 is 21, which the handler splits back into
  // 2 and 5.
  const i16 value = (i16)code;
  memcpy(c->Data, &value, 2);
  const u16 sender = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, 2, &kSender);
  // The order is a contract with the (1,17) handler, which reads the text as operand 0 and the
  // code as operand 1.
  const u16 list[3] = {text, code_slot, sender};
  memcpy(Hri1_Sz__JzSpy_At(ctx, note)->Data, list, sizeof list);
  // Set again after the other slots were made, because the handler finds the note through the
  // current slot.
  ctx->TopicFrame->CurrentSlot = note;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 1, 17);
}

void Hrz4_Bu__KeSma__DruMe__Vi(HriKx_v* ctx, u32 code, u32 table, u32 entry, u32 index) {
  // Without flag 0x2 the phrase note is dropped silently, before any lookup.
  if (!(__atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE) & 0x2)) return;
  u64 phrase = 0;
  Hre7_Me__Vi__DruVy(ctx, table, entry, index, &phrase);
  // The phrase reference is {group, table}: the note names the table's
  // collection and the phrase's item.
  Hrz4_Bu__KeSma__DruMe__DruKz(ctx, code, (u32)(phrase >> 32), (u32)phrase);
}

u64 JiWx__SyTz0__Hrz__Hrz4_Bu__KeSma__DruMe(HriKx_v* ctx) {
  JzSpy__Ti_t* note = JiWx__Current(ctx);
  if (!JiWx__Exact(ctx, note, JIWX_USER_NOTE)) return 0;
  JzSpy__Ti_t* code_slot = JiWx__Operand(ctx, note, 1);
  if (!JiWx__Exact(ctx, code_slot, JIWX_NOTE_CODE)) return 0;
  const JzSpy__Ti_t* text_slot = JiWx__Operand(ctx, note, 0);
  i16 raw;
  memcpy(&raw, code_slot->Data, 2);
  // Keeps nine bits, which also strips the sign extension: -3 becomes 0x1FD, module 63 and level
  // 5.
  const u32 code = (u32)raw & 0x1FF;
  char text[kTextRoom];
  text[0] = 0;
  Hre7_Me__DecoderState state{};
  Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(ctx, &kView, text, sizeof text, &text_slot->Reference, &state);
  char module[kNameRoom], level[kNameRoom];
  Name(ctx, module, kModuleNames, code >> 3, Hrx5_Ji__SyNy__KuEN_vkutf8[code >> 3]);
  Name(ctx, level, kLevelNames, code & 7, Hra6_Ku__SmuVa__KuEN_vkutf8[code & 7]);
  ORV_LOG(ctx, kNoteLog, "User Note: [ %s, %s ] %s", module, level, text);
  switch (code & 7) {
    case 1:
      SyKi_l.MoDz->Notify(ctx, 3, "Status Change", text, nullptr);
      break;
    case 5:
    case 6:
      HruKeDruPe__DruUtf8__VOC_TXT(ctx, 0, text);
      break;
    case 7:
      SyKi_l.MoDz->Notify(ctx, 7, "Orvanta ERROR: Please Read!", text, nullptr);
      HruKeDruPe__DruUtf8__VOC_TXT(ctx, 0, text);
      break;
    // Levels 0, 2, 3 and 4 stay in the log only.
    default:
      break;
  }
  return 0;
}

void Hrz4_Bu__SyKwi__Smz__Fe(HriKx_v* ctx, u32 request) {
  u16 n = 0;
  JzSpy__Ti_t* slot = JiWx__Push(ctx, JIWX_SESSION_REQUEST, nullptr, &n);
  if (!slot) return;
  ctx->TopicFrame->CurrentSlot = n;
  // The top three bits already in the byte are kept: 0xE3 with request 12 becomes 0xEC.
  u8* byte = (u8*)slot->Data;
  *byte = (u8)((*byte & 0xE0) | (request & 0x1F));
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 1, 0);
}

u64 JiWx__SyTz0__Hrz__Hrz3_By__DoDru__Yy(HriKx_v* ctx) {
  // Each run queues the next one, so returning here ends the chain until something else queues
  // (1,18).
  if (__atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) == 15) return 0;
  Hra6_Ku__HrzBuKeDru__MiGry__Ye(ctx);
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 1, 18, 1, 0, -0.1, 1);
  return 0;
}

void Hrz4_Bu__KeVa__My(HriKx_v* ctx, char* out, u32 size) {
  const u8* row = JiWx__Row(ctx, YXTO_D1, 0, JIWX_HOST_BOXES, 3, 0, sizeof(Hrz4_Bu__Yz_t), 0);
  if (!row) return;
  u64 name;
  memcpy(&name, row + offsetof(Hrz4_Bu__Yz_t, UserDisplayName), 8);
  // The decoder writes "" for an empty text: the caller's text stays instead.
  char decoded[512];
  // Decoding goes to a local buffer so that out is written only when there is a name; an answer of
  // 1 or less counts as no text.
  if (Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kView, decoded, sizeof decoded, name) > 1)
    Utf8_ChyBry__Fo_wu(out, size, "%s", decoded);
  // Reached with or without a name, since the row was opened either way.
  JiWx__Close(ctx, YXTO_D1, 0);
}
