// The collections that stand in the study store for builders not written
// yet. Their indices are part of the store's format (handlers, the seeded
// plans, the parser and the attic's default content name them by fixed
// identifier), so they are made even though nothing fills them: a reader of
// a fixed element finds a zero row of the size it reads, never a missing
// collection. One static table, one row per collection that needs rows.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Hri3_Ne.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"
#include "TxKu04__DxSa_SELF.h"

namespace {

// Where no reader gives the size, a row is wide enough for every field the
// readers touch.
constexpr u32 kPlainRow = 256;
// The capture and sound requests are opened by the handlers and the frame
// update through their row reader, which takes typed rows only (an untyped
// collection is one not set up): each row has a type of its own, which no
// Part numbers.
constexpr u32 kCaptureRequestType = 901, kSoundRequestType = 902;
// The bank items' kind elements are read through the same row reader (their
// placement, their content kind).
constexpr u32 kKindType = 903;

// The text models the parser fills (rows 592 + line of collection 97) keep
// what the parser does not write: a printed line is not animated and shows
// no frame. A bank item whose kind says nothing more fills its parent: every
// edge the parent's same edge.
constexpr u32 kTextModels = 97, kTextModelFirst = 592, kTextModelLines = 128;
constexpr u32 kKinds = 79, kKindRows = 1079, kFillAt = 8 + offsetof(Hri3_Ne__Placement, Edge), kFillEdge = 2;

}  // namespace

const KriChe__DxSa__RowWord KriChe__DxSa__RowWords[] = {
    {kTextModels, kTextModelFirst, kTextModelLines, HRY_ELEMENT_PERIOD_AT, 4, HRY_NO_ANIMATION},
    {kTextModels, kTextModelFirst, kTextModelLines, HRY_ELEMENT_FRAME_AT, 2, 0xFFFF},
    {kKinds, 0, kKindRows, kFillAt + 0, 2, kFillEdge},
    {kKinds, 0, kKindRows, kFillAt + 6, 2, kFillEdge},
    {kKinds, 0, kKindRows, kFillAt + 12, 2, kFillEdge},
    {kKinds, 0, kKindRows, kFillAt + 18, 2, kFillEdge},
    {kKinds, 0, kKindRows, kFillAt + 24, 2, kFillEdge},
    {kKinds, 0, kKindRows, kFillAt + 30, 2, kFillEdge},
};

const u32 KriChe__DxSa__RowWordCount = sizeof KriChe__DxSa__RowWords / sizeof KriChe__DxSa__RowWords[0];

namespace {

// The rows of a reservation as they start, `stride` bytes apart (the
// collection's element size): zero but for the row words; null when none
// applies (the store zeroes the rows itself) or memory is short.
u8* StartRows(const KriChe__DxSa__Reservation& r, u32 stride) {
  u8* rows = nullptr;
  for (u32 k = 0; k < KriChe__DxSa__RowWordCount; ++k) {
    const KriChe__DxSa__RowWord& w = KriChe__DxSa__RowWords[k];
    if (w.Index != r.Index || w.First + w.Count > r.Rows || w.At + w.Bytes > stride) continue;
    if (!rows && !(rows = (u8*)calloc(r.Rows, stride))) return nullptr;
    for (u32 i = w.First; i < w.First + w.Count; ++i) memcpy(rows + (u64)i * stride + w.At, &w.Value, w.Bytes);
  }
  return rows;
}

}  // namespace

const KriChe__DxSa__Reservation KriChe__DxSa__Reservations[] = {
    {20, 0, kPlainRow, 37},    // text styles: elements up to 36
    {21, 0, kPlainRow, 1},
    {23, 0, kPlainRow, 4},
    {24, 0, kPlainRow, 1},
    {25, 0, kPlainRow, 20},    // styles: the containers' themes 0-19, the experiences' 12
    {29, 775, kPlainRow, 6},   // the info mapping's target, element 5
    {38, 0, kPlainRow, 2},
    {40, 0, kPlainRow, 50},    // the attic scene's and things' A
    {45, 0, kPlainRow, 39},    // their B
    {68, 0, kPlainRow, 2},
    {kKinds, kKindType, kPlainRow, kKindRows},  // bank items' kinds: elements up to 1078
    {97, 867, 256, 738},       // text models: 592 + 128 lines; the banks name up to 737
    {98, 868, 220, 159},       // pictures
    {100, 870, 192, 430},      // graphic models: 301 + 128 lines + 1
    {99, 0, kPlainRow, 1},     // the interface bank's one row of 99
    {103, 0, kPlainRow, 23},   // owned rows of the banks: elements up to 22
    {105, 875, 224, 189},      // line models: 60 + 128 lines + 1
    {134, 0, 0, 0, 1},         // the containers' group reference: group 0
    {137, 0, kPlainRow, 6},
    {155, 597, 16, 6},         // box 155: rows 1-5 bound by the seeded plans
    {156, 0, kPlainRow, 1},    // the attic's situation rows
    {178, kCaptureRequestType, 224, 1},  // the capture request
    {180, kSoundRequestType, 52, 1},     // the sound request
};
const u32 KriChe__DxSa__ReservationCount = sizeof KriChe__DxSa__Reservations / sizeof KriChe__DxSa__Reservations[0];

const KriChe__DxSa__Reservation* KriChe__DxSa__Reservation_p(u32 index) {
  for (u32 i = 0; i < KriChe__DxSa__ReservationCount; ++i)
    if (KriChe__DxSa__Reservations[i].Index == index) return &KriChe__DxSa__Reservations[i];
  return nullptr;
}

void KriChe__DxSa__Reserve(HriKx_v* ctx, u32 first, u32 count) {
  for (u32 index = first; index < first + count && ctx->Status == 0; ++index) {
    char name[16];
    snprintf(name, sizeof name, "Reserved_%03u", index);
    const KriChe__DxSa__Reservation* r = KriChe__DxSa__Reservation_p(index);
    const u32 type = r ? r->Type : 0, size = r ? r->Size : 0, rows = r ? r->Rows : 0;
    // Groups are appended through the group operations, which need a
    // group block laid out as the builders' groups are.
    const TaDx* groups = r && r->Groups ? &KRI_TADX_TOOL_BANK_CONTAINER_GROUPS : nullptr;
    const u32 JxVx = KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, name, "Reserved", "HxDe.^HxHo", type, size, rows, nullptr,
                                                  groups, nullptr);
    KRI_JX_KRZZE(ctx, JxVx, index, "Hrx2_Tz__TxKu04_Reserved");
    if (rows) {
      const JxKo__Ti_t* made = JxVx ? Hrx2_Tz__Jx_p(TxVx_Package(JxVx), TxVx_Index(JxVx)) : nullptr;
      u8* start = made ? StartRows(*r, made->JxKz_KuTi.ElementSize) : nullptr;
      KriChe__JxKz__VzChy_Fo(ctx, JxVx, start, rows);
      free(start);
    }
    for (u32 g = 0; r && g < r->Groups && JxVx; ++g) Hrx2_Tz__Cha__JxRe(ctx, JxVx);
  }
}

void KriChe__DxSa__StandIn(HriKx_v* ctx, const char* name, u32 first, u32 count) {
  if (SyKi_l.MoDz) ORV_STUB_ONLY_NAMED(ctx, name);
  KriChe__DxSa__Reserve(ctx, first, count);
}
