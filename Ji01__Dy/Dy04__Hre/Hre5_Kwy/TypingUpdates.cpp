// The typing updates between keystrokes: a finished line goes into the
// transcript and runs the command its last verb names; the binding update
// lends the typed line to the current text element and takes it back. Each
// record is held only for its own read or write, never across a chained
// operation, except the dialog row during term resolution.
#include <string.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hre6_Ni.h"
#include "Hri3_Ne.h"
#include "Hru5_Smz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TypingText.h"

namespace {

constexpr u32 kTypedRoom = 128, kLoadRoom = 2048;
constexpr u32 kTextElementType = 867;
constexpr u32 kTextSubjectAt = 16;  // a text element's value: a typed reference
constexpr u32 kCommandNote = 309;
constexpr u32 kOutOfRange = 24;
constexpr u8 kNone = 10;
// Fields 25 (the command's announcement) and 27 (the acknowledgement) of the
// dialog row, as the voice rows take them.
constexpr ToVy kAnnouncement{0, JIWX_COMPUTER_DIALOG, {TYPING_TEXT_TYPE, 7 | 25 << 8}};
constexpr ToVy kAcknowledgement{0, JIWX_COMPUTER_DIALOG, {TYPING_TEXT_TYPE, 7 | 27 << 8}};

TypingTextRecord* Dialog(HriKx_v* ctx) {
  return (TypingTextRecord*)JiWx__Row(ctx, YXTO_C0, 1, JIWX_COMPUTER_DIALOG, 3, 0, sizeof(TypingTextRecord), 1);
}

void Resolve(HriKx_v* ctx) {
  if (TypingTextRecord* row = Dialog(ctx)) {
    Hre5_Kwy__DruSmx__Ye__KroNi_y(ctx, row);
    JiWx__Close(ctx, YXTO_C0, 1);
  }
}

// The element `index` of record `id` opened exclusive in C.1 when the
// record holds text elements; the caller closes C.1.
u8* TextElement(HriKx_v* ctx, u32 id, u32 index) {
  JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, 1, id, 3);
  if (!record) return nullptr;
  u8* element = nullptr;
  KuTi* items = &record->JxKz_KuTi;
  if (record->ItemType == kTextElementType && items->Ta.ElementType &&
      items->ElementSize >= kTextSubjectAt + sizeof(ToVy) && index < items->Most)
    element = (u8*)KuTi__TiYy__Frz_p(ctx, items, id, Tx_TiJy__JxKz_k, index, 1);
  if (!element) Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  return element;
}

// The container element the current container names: the drag target,
// else the reference at +200, else the current container.
u64 CurrentElement(HriKx_v* ctx) {
  const auto* state = (const ContainerState*)JiWx__Row(ctx, YXTO_D3, 0, JIWX_MARKERS, 3, 0, sizeof(ContainerState), 0);
  if (!state) return 0;
  const u64 container = state->DragTarget >> 32 ? state->DragTarget : state->More[0] >> 32 ? state->More[0] : state->Current;
  JiWx__Close(ctx, YXTO_D3, 0);
  if (!(container >> 32)) return 0;
  const u8* named = JiWx__Row(ctx, YXTO_D0, 0, (u32)(container >> 32), 3, (u32)container, 8, 0);
  if (!named) return 0;
  u64 element;
  memcpy(&element, named, 8);
  JiWx__Close(ctx, YXTO_D0, 0);
  return element;
}

// Typing mode off: the typed line takes the place of the current text
// element's own text, which the dialog keeps (+64) with the binding (+48).
void Bind(HriKx_v* ctx) {
  u64 typed = 0;
  if (const auto* row = (const TypingTextRecord*)JiWx__Row(ctx, YXTO_D3, 0, JIWX_COMPUTER_DIALOG, 3, 0,
                                                           sizeof(TypingTextRecord), 0)) {
    typed = row->TypedLine;
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  u64 kept = 0;
  ToVy binding{};
  const u64 element = CurrentElement(ctx);
  if (element >> 32) {
    if (u8* text = TextElement(ctx, (u32)(element >> 32), (u32)element)) {
      ToVy subject;
      memcpy(&subject, text + kTextSubjectAt, sizeof subject);
      if (ToVy_Type(subject) == JIWX_TEXT_REFERENCE) {
        memcpy(&kept, text + kTextSubjectAt, 8);
        memcpy(text + kTextSubjectAt, &typed, 8);
        binding = ToVy{(u32)element, (u32)(element >> 32), {JIWX_TEXT_REFERENCE, Tx_TiJy__JxKz_k}};
      }
      Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
    }
  }
  if (TypingTextRecord* row = Dialog(ctx)) {
    row->BoundText = kept;
    row->Flags &= (u16)~TYPING_TEXT_BOUND_NEW;
    row->BoundElement = binding;
    JiWx__Close(ctx, YXTO_C0, 1);
  }
}

// Typing mode ends: the bound element shows its own text again.
void GiveBack(HriKx_v* ctx, const ToVy& binding, u64 kept) {
  if (ToVy_Type(binding) != JIWX_TEXT_REFERENCE) return;
  if (u8* text = TextElement(ctx, binding.TxVx, binding.Ti)) {
    memcpy(text + kTextSubjectAt, &kept, 8);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  }
}

}  // namespace

u64 JiWx__SyTz4__Hre__Hre5_Kwy__MiDru__Smx__Dru_Mo(HriKx_v* ctx) {
  Hrz5_Ki__WzSz_t plan{};
  u64 typed = 0;
  bool found = false;
  if (TypingTextRecord* row = Dialog(ctx)) {
    found = true;
    typed = row->TypedLine;
    if (row->LastVerb < kNone) {
      plan.Column = row->Terms[row->LastVerb].Term.Ti;
      plan.Row = row->Terms[row->LastVerb].Term.TxVx;
    }
    if (row->FirstObject < kNone) plan.Arguments[0] = row->Terms[row->FirstObject].Term;
    if (row->SecondObject < kNone) plan.Arguments[1] = row->Terms[row->SecondObject].Term;
    char line[kTypedRoom + 8];
    hre5_typing::Line(ctx, typed, line, sizeof line, kTypedRoom);
    hre5_typing::Filter(line);
    hre5_typing::Append(ctx, row->Transcript, line);
    hre5_typing::Append(ctx, row->Transcript, ".\n<br/>");
    JiWx__Close(ctx, YXTO_C0, 1);
  }
  const u64 command = Hrx5_Ji__VerbPack(plan.Row, plan.Column);
  if (found && command != SyKi_l.LastDialogCommand) {
    SyKi_l.LastDialogCommand = command;
    HruKeDruPe__DruKz__VOC_TXT(ctx, 0, &kAnnouncement);
    Hrz4_Bu__KeSma__DruMe__DruKz(ctx, kCommandNote, DruVy_Collection(typed), DruVy_Group(typed));
  } else {
    HruKeDruPe__DruKz__VOC_TXT(ctx, 0, &kAcknowledgement);
  }
  if (plan.Row == 0) return 0;
  // The address comes from a stored term: one the table does not hold would
  // end the process in the dispatch.
  if (!Hrx5_Ji__VerbTable__Ho_q(ctx, plan.Row, plan.Column)) {
    ctx->Status = kOutOfRange;
    return 0;
  }
  return Hrx5_Ji__JiWxTra__KiPy(ctx, &plan);
}

u64 JiWx__SyTz4__Hre__Hre5_Kwy__MiDru__TreDry(HriKx_v* ctx) {
  if (!SyKi_l.ModeToggle) Bind(ctx);
  bool toggled = false;
  u64 kept = 0, typed = 0;
  ToVy binding{};
  if (TypingTextRecord* row = Dialog(ctx)) {
    kept = row->BoundText;
    typed = row->TypedLine;
    binding = row->BoundElement;
    if (ToVy_Type(binding) == JIWX_TEXT_REFERENCE && DruVy_Collection(kept)) {
      SyKi_l.ModeToggle ^= 1;
      toggled = true;
      row->Flags = (u16)((row->Flags & ~TYPING_TEXT_TYPING) | (SyKi_l.ModeToggle ? TYPING_TEXT_TYPING : 0));
    } else {
      row->Flags &= (u16)~TYPING_TEXT_TYPING;
    }
    JiWx__Close(ctx, YXTO_C0, 1);
  }
  SyKi_l.KalCounters.ModeCopy = toggled ? SyKi_l.ModeToggle : 0;
  if (!DruVy_Collection(kept) || !DruVy_Collection(typed)) return 0;

  if (auto* session = (SyKwi__Smz_t*)JiWx__Row(ctx, YXTO_C3, 1, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 1)) {
    session->SessionFlags &= (u16)~HRZ4_BU_SESSION_LISTENING;
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  if (SyKi_l.ModeToggle) {
    char text[kLoadRoom];
    const u32 length = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &hre5_typing::kView, text, sizeof text, typed) ? (u32)strlen(text) : 0;
    Hre6_Ni__Service_l.TypingLoad(text, length);
    Resolve(ctx);
    auto* state = (ContainerState*)JiWx__Row(ctx, YXTO_C3, 1, JIWX_MARKERS, 3, 0, sizeof(ContainerState), 1);
    if (!state) return 0;
    if (state->DragTarget >> 32) state->More[0] = state->DragTarget;
    JiWx__Close(ctx, YXTO_C3, 1);
  } else {
    Resolve(ctx);
    Hre6_Ni__Service_l.TypingLeave();
    if (typed != kept) GiveBack(ctx, binding, kept);
  }
  return 0;
}

u64 JiWx__SyTz4__Hre__Hre6_Ni__DruKz__Find(HriKx_v*) { return 0; }
u64 JiWx__SyTz4__Hre__Hre6_Ni__DruKz__Replace(HriKx_v*) { return 0; }
