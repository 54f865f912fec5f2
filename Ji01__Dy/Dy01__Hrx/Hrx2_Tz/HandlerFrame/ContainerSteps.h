// Steps the container, pointer, marker and page handlers share: the
// container state under its gates, one u64 of an element read under a shared
// hold, the brain's work situation, and a stored work plan run only when its
// operation is in the table. Every open is closed before the step returns.
#pragma once

#include <string.h>

#include "HandlerFrame.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

namespace hrx2_tz {

// The container state, exclusive in C.3 and fetched for writing, or shared
// in D.3 and only read. Null when it is missing (nothing is then held).
inline ContainerState* OpenState(HriKx_v* ctx, u32 exclusive) {
  return (ContainerState*)JiWx__Row(ctx, exclusive ? YXTO_C3 : YXTO_D3, exclusive, JIWX_MARKERS, 3, 0,
                                    sizeof(ContainerState), exclusive);
}
inline void CloseState(HriKx_v* ctx, u32 exclusive) { JiWx__Close(ctx, exclusive ? YXTO_C3 : YXTO_D3, exclusive); }

// The current container, read under the shared hold; 0 without a state.
inline SuTe CurrentContainer(HriKx_v* ctx) {
  const ContainerState* s = OpenState(ctx, 0);
  if (!s) return 0;
  const SuTe current = s->Current;
  CloseState(ctx, 0);
  return current;
}

// The u64 at `at` of element `e` (shared, D.3) into *out; false when the
// element is missing or too short (then *out is 0).
inline bool ReadWord(HriKx_v* ctx, SuTe e, u32 at, u64* out) {
  *out = 0;
  if (!SuTe_Is(e)) return false;
  const u8* row = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(e), 3, SuTe_Index(e), at + 8, 0);
  if (!row) return false;
  memcpy(out, row + at, 8);
  JiWx__Close(ctx, YXTO_D3, 0);
  return true;
}

// Whether element e exists (shared open, read only).
inline bool Exists(HriKx_v* ctx, SuTe e) {
  u64 ignored;
  return ReadWord(ctx, e, 0, &ignored);
}

// The brain's work situation row; null when the mind names none.
inline Hri1_Sz__WzSx_t* Situation(HriKx_v* ctx, u32 touch) {
  if (!ctx->Mind) return nullptr;
  const u64 s = ctx->Mind->Situation;
  return (Hri1_Sz__WzSx_t*)Jx_Te__JxKz_p(ctx, (u32)(s >> 32), (u32)s, touch);
}

constexpr u64 SceneReference() { return (u64)JIWX_SPACE_TIME << 32; }

// A 96-byte stored plan as a work plan; its operation (row << 32 | column).
constexpr u32 kStoredPlanBytes = 96;
inline Hrz5_Ki__WzSz_t StoredPlan(const void* bytes) {
  Hrz5_Ki__WzSz_t plan{};
  memcpy(&plan, bytes, kStoredPlanBytes);
  return plan;
}
inline u64 PlanVerb(const Hrz5_Ki__WzSz_t& plan) { return (u64)plan.Row << 32 | plan.Column; }

// Runs a plan read from stored data: a row of 0 runs nothing, and an
// operation the table does not hold is logged by the check and not run (a
// package file must not pick the code that runs or stop the program).
inline void RunStoredPlan(HriKx_v* ctx, const Hrz5_Ki__WzSz_t& plan) {
  if (plan.Row == 0 || !Hrx5_Ji__VerbTable__Ho_q(ctx, plan.Row, plan.Column)) return;
  Hrx5_Ji__JiWxTra__KiPy__JzNzMu(ctx, &plan);
}

// The mind's input values.
inline void Inputs(HriKx_v* ctx, f32 x, f32 y, f32 z, f32 w, u64 aux) {
  if (!ctx->Mind) return;
  const f32 v[4] = {x, y, z, w};
  memcpy(ctx->Mind->NeWx, v, sizeof v);
  ctx->Mind->NeWxAux = aux;
}

// A value of a stored row, read where it lies (rows are packed).
template <class T>
inline T ValueAt(const u8* row, u32 at) {
  T v;
  memcpy(&v, row + at, sizeof v);
  return v;
}

// A member that only logs its fixed line.
inline u64 LogLine(HriKx_v* ctx, u32 code, const char* text) {
  ORV_LOG(ctx, code, "%s", text);
  return 0;
}

}  // namespace hrx2_tz
