// What the value, calculator, add and thing families share: their typed
// operands, the x-only write, a collection held while several of its rows
// are worked on, and the element-row positions they read and write.
#pragma once

#include <math.h>
#include <string.h>

#include "HandlerFrame.h"
#include "Hrx1_To.h"

namespace jiwx {

// Element rows of the layout engine (bytes of the stored rows).
constexpr u32 kSourceAt = 32;     // ToVy the element shows; its kind word at +44
constexpr u32 kNumberAt = 48;     // f32 a text element shows
constexpr u32 kFlagsAt = 96;      // u32 flag word, bit 0x2 shown
constexpr u32 kShown = 0x2;
constexpr u32 kRevisionAt = 182;  // u16
constexpr u32 kStyleAt = 184;     // picture: u64 style {index, record}
constexpr u32 kImageAt = 192;     // picture: u64 image {index, record}
constexpr u32 kViewAt = 240;      // text: u64 view record {index, record}
constexpr u32 kPartAt = 248;      // text: u16, bits 7-9 the part, bit 10 the prefix
constexpr u32 kTextRowBytes = 256, kPictureRowBytes = 220, kShapeRowBytes = 192;

template <typename T>
inline T Get(const u8* row, u32 at) {
  T v;
  memcpy(&v, row + at, sizeof v);
  return v;
}
template <typename T>
inline void Set(u8* row, u32 at, T v) {
  memcpy(row + at, &v, sizeof v);
}

// s[i] of the current operand list when it is typed; null after the error
// convention otherwise.
inline JzSpy__Ti_t* Typed(HriKx_v* ctx, u32 i) {
  JzSpy__Ti_t* s = JiWx__Operand(ctx, JiWx__Current(ctx), i);
  return JiWx__NonEmpty(ctx, s) ? s : nullptr;
}
// s[0] and s[1] typed, s[0] tested first.
inline bool Typed2(HriKx_v* ctx, JzSpy__Ti_t** a, JzSpy__Ti_t** b) {
  *a = Typed(ctx, 0);
  if (!*a) return false;
  *b = Typed(ctx, 1);
  return *b != nullptr;
}

inline Hro1_Zz__Vec4 Read(HriKx_v* ctx, const JzSpy__Ti_t* s) {
  Hro1_Zz__Vec4 v{};
  ToVy__Tu_MyVu_wf4(ctx, &s->Reference, &v);
  return v;
}
// The first component only; a result that is not finite is not written.
inline void WriteX(HriKx_v* ctx, const JzSpy__Ti_t* s, f32 x) {
  if (!isfinite(x)) return;
  const Hro1_Zz__Vec4 v{x, 0, 0, 0};
  ToVy__Tu_ChyNu_wf4(ctx, &s->Reference, &v, 1);
}

// A collection held under one gate while its rows are worked through; the
// gate closes when it goes out of scope. Rows shorter than asked, missing
// or past the block are null, and the status is left as it was.
struct Held {
  HriKx_v* Ctx;
  u32 Gate, Exclusive, Id;
  JxKo__Ti_t* Record;
  Held(HriKx_v* ctx, u32 gate, u32 exclusive, u32 id, u32 mode)
      : Ctx(ctx), Gate(gate), Exclusive(exclusive), Id(id),
        Record(exclusive ? Hrz_YxTo__Ya__TxKo__Chy_p(ctx, gate, 1, id, mode)
                         : Hrz_YxTo__Ya__TxKo__My_pk(ctx, gate, 1, id, mode)) {}
  ~Held() {
    if (Record) JiWx__Close(Ctx, Gate, Exclusive);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  u8* At(u32 element, u32 bytes, u32 touch) {
    if (!Record || !Record->ItemType || !Record->JxKz_KuTi.Ta.ElementType ||
        Record->JxKz_KuTi.ElementSize < bytes || element >= Record->JxKz_KuTi.Most)
      return nullptr;
    const i32 status = Ctx->Status;
    u8* row = (u8*)KuTi__TiYy__Frz_p(Ctx, &Record->JxKz_KuTi, Id, Tx_TiJy__JxKz_k, element, touch);
    Ctx->Status = status;
    return row;
  }
};

// The brain's work situation row: a copy read under the shared gate D.3, or
// the row held for writing in C.3 (the caller closes it). False / null when
// the brain has no situation row.
inline bool ReadSituation(HriKx_v* ctx, Hri1_Sz__WzSx_t* out) {
  const u64 s = ctx->Mind ? ctx->Mind->Situation : 0;
  const u8* row = JiWx__Row(ctx, YXTO_D3, 0, (u32)(s >> 32), 3, (u32)s, sizeof *out, 0);
  if (!row) return false;
  memcpy((void*)out, row, sizeof *out);
  JiWx__Close(ctx, YXTO_D3, 0);
  return true;
}
inline Hri1_Sz__WzSx_t* WriteSituation(HriKx_v* ctx) {
  const u64 s = ctx->Mind ? ctx->Mind->Situation : 0;
  return (Hri1_Sz__WzSx_t*)JiWx__Row(ctx, YXTO_C3, 1, (u32)(s >> 32), 3, (u32)s, sizeof(Hri1_Sz__WzSx_t), 1);
}

}  // namespace jiwx
