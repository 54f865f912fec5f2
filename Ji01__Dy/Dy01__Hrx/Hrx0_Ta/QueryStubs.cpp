/*
 * Provides callable entry points that share one signature, taking the context and returning a u64.
 * Those made by the macro return 0 without reading the context, so a caller sees neither an error
 * status nor a new result slot. The last two go through ORV_FATAL with one shared format. No state
 * is kept between calls.
 */
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

// Exported query operations that have no body yet: they leave the operands
// and the stack as they were. Two further ones end in the unfinished-code
// report naming themselves.

#define HRX0_TA_EMPTY(name) \
  u64 JiWx__SyTz1__Hrx__Hrx0_Ta__##name(HriKx_v*) { return 0; }

// Each line defines a whole function, so an operation given a real body elsewhere must lose its
// line here or it is defined twice.
HRX0_TA_EMPTY(TiGwe__Tru)
HRX0_TA_EMPTY(TiGwe__Try)
HRX0_TA_EMPTY(TiGwe__Fo)
HRX0_TA_EMPTY(TiGwe__JzSpyMy__Ti)
HRX0_TA_EMPTY(TiBra__Select)
HRX0_TA_EMPTY(TiBra__Where)
HRX0_TA_EMPTY(TiBra__Aggregate)
HRX0_TA_EMPTY(TiBra__Join)
HRX0_TA_EMPTY(TiBra__Take)
HRX0_TA_EMPTY(TiBra__Skip)
HRX0_TA_EMPTY(TiBra__Type)
HRX0_TA_EMPTY(TiBra__Concat)
HRX0_TA_EMPTY(TiBra__OrderBy)
HRX0_TA_EMPTY(TiBra__Reverse)
HRX0_TA_EMPTY(TiBra__GroupBy)
HRX0_TA_EMPTY(TiBra__Unique)
HRX0_TA_EMPTY(TiBra__Combine)
HRX0_TA_EMPTY(TiBra__SequenceEqual)
HRX0_TA_EMPTY(TiBra__Find)
HRX0_TA_EMPTY(TiBra__Single)
HRX0_TA_EMPTY(TiBra__SingleOrDefault)
HRX0_TA_EMPTY(TiBra__Any_or_All)
HRX0_TA_EMPTY(TiBra__Contains)
HRX0_TA_EMPTY(TiBra__Count)
HRX0_TA_EMPTY(JoDz_NoVy__ChaDy)
HRX0_TA_EMPTY(JoDz_NoVy__NxZe_ChaDy)
HRX0_TA_EMPTY(JoDz_NoVy__ChiDy)
HRX0_TA_EMPTY(JoDz_NoVy__ChxJe)

#undef HRX0_TA_EMPTY

namespace {
constexpr u32 kCodeTodo = 71, kSubTodo = 15;
// Takes two strings and then an integer, so the arguments of both reports must keep that order.
constexpr const char* kTodo = "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n";
}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx3_Gu__TxTi__ChyGu(HriKx_v* ctx) {
  ORV_FATAL(ctx, kCodeTodo, kSubTodo, kTodo, "JiWx__SyTz1__Hrx__Hrx3_Gu__TxTi__ChyGu", "Hrx0_Ta09__Tx1__Jx", 316);
  return 0;
}

u64 JiWx__SyTz1__Hrx__Hrx2_Tz__JoDi__TxKri(HriKx_v* ctx) {
  ORV_FATAL(ctx, kCodeTodo, kSubTodo, kTodo, "JiWx__SyTz1__Hrx__Hrx2_Tz__JoDi__TxKri", "Hrx0_Ta09__Tx5__Jo", 80);
  return 0;
}
