// Instruct: operation dispatch, group and module names, shared objects.
#pragma once

#include "Orvanta.h"

// Short names of the eight groups and English display names of the 64 modules
// (group x 8 + module).
ORV_API const char* const Hrx5_Ji__SyTz_vkutf8[8];
ORV_API const char* const Hrx5_Ji__SyNy__KuEN_vkutf8[64];

// Shared objects loaded from a path or from memory.
ORV_API void Hrx5_Ji__DsoErrorLog(HriKx_v* ctx);
ORV_API void Hrx5_Ji__JiSwiTre__Yi_HrxKu__KoRi(HriKx_v* ctx, void* handle, int descriptor);
ORV_API int Hrx5_Ji__JiSwiTre__Yi_ToKz__KoRi(HriKx_v* ctx, void* handle);
ORV_API void* Hrx5_Ji__JiSwiTre__Ya_HrxKu__KoRi(HriKx_v* ctx, const void* data, u32 size, int* out_descriptor);
ORV_API void* Hrx5_Ji__JiSwiTre__Ya_ToKz__KoRi(HriKx_v* ctx, const char* path);
ORV_API void* Hrx5_Ji__JiSwiTre___MyJiKo__KoRi(HriKx_v* ctx, void* handle, const char* name);
ORV_API u32 Hrx5_Ji__JiSwiTre___TaMyJiKo__KoRi(void);

// The make-stage stub of the build tools: logs the stage names.
ORV_API void Hrx5_Ji__TrzKwe00__Mo(HriKx_v* ctx);

// ---- Operation dispatch -----------------------------------------------------------
// An operation address: row 1 to 73 (0 none), column. Stored packed as
// row << 32 | column.
struct Hrx5_Ji__VerbId {
  u32 Row;
  u32 Column;
};
constexpr u32 kVerbRows = 74;
constexpr u64 Hrx5_Ji__VerbPack(u32 row, u32 column) { return (u64)row << 32 | column; }

struct ToVy;
struct Hrz5_Ki__WzSz_t;

// A handler works on the brain's working stack; in plain mode its return is
// the dispatch's return.
typedef u64 (*JiWx__Handler)(HriKx_v* ctx);
// One row: Count cells, a cell without handler is empty.
struct Hrx5_Ji__VerbRow {
  JiWx__Handler* Cells;
  u32 Count;
};
// The operation table. Its cells are given in VerbTable.cpp only.
ORV_API Hrx5_Ji__VerbRow Hrx5_Ji__VerbTable[kVerbRows];
// Sets one cell and answers what it held (tests and stand-ins); a cell past
// the row's count is not set and none is answered.
ORV_API JiWx__Handler Hrx5_Ji__VerbTable__Set(u32 row, u32 column, JiWx__Handler handler);
// The cell's handler, or none when empty or outside the table.
ORV_API JiWx__Handler Hrx5_Ji__VerbTable__Cell(u32 row, u32 column);

// Row 0 answers 0 at once; rows 1 to 73 are invoked; a larger row, an empty
// cell or a column past the row's count end in the "!-CODE TODO-!" report.
ORV_API u64 Hrx5_Ji__JiWxTra__TxTi__Gru(HriKx_v* ctx, u32 row, u32 column);
ORV_API u64 Hrx5_Ji__VerbInvoke(HriKx_v* ctx, u32 row, u32 column);
// The guarded half of the invocation (flag 0x2): the row's verb-row record held
// shared in B.3 around the call, B.3 itself free inside the handler.
ORV_API u64 Hrx5_Ji__VerbInvokeGuarded(HriKx_v* ctx, u32 row, u32 column);
// The guarded hold of one verb row, for a caller that runs cells of the row
// itself under one hold (the queue add keeps the queue's gate across two).
struct JxKo__Ti_t;
struct YxToGate;
struct Hrx5_Ji__RowHold {
  JxKo__Ti_t* Record;  // the row's verb-row record held shared in B.3; null when none is made
  YxToGate* Gate;      // B.3's gate, lent out so that nested dispatch can use the slot
};
// Takes the hold as the guarded dispatch of (row, column) does before it
// calls the cell: 1 when the cell may run; 0 with nothing held and the
// status the dispatch leaves.
ORV_API u32 Hrx5_Ji__VerbRowHold(HriKx_v* ctx, u32 row, u32 column, Hrx5_Ji__RowHold* hold);
// Under a hold of the same row: the guarded dispatch's check and stamp for
// another column (1 when its cell may run; 0 with the dispatch's status).
ORV_API u32 Hrx5_Ji__VerbRowAllows(HriKx_v* ctx, u32 row, u32 column, const Hrx5_Ji__RowHold* hold);
ORV_API void Hrx5_Ji__VerbRowRelease(HriKx_v* ctx, const Hrx5_Ji__RowHold* hold);
// Push the references as kind-4 slots (the argument record takes their slot
// indices), make the record (or the one reference) current, dispatch.
ORV_API u64 Hrx5_Ji__JiSxChy__JiWxTra__ToStx(HriKx_v* ctx, u64 verb, const ToVy* reference);
ORV_API u64 Hrx5_Ji__JiSxChy__JiWxTra__ToSta(HriKx_v* ctx, u64 verb, u32 type, const ToVy* r0, const ToVy* r1);
ORV_API u64 Hrx5_Ji__JiSxChy__JiWxTra__ToSti(HriKx_v* ctx, u64 verb, u32 type, const ToVy* r0, const ToVy* r1,
                                             const ToVy* r2);
ORV_API u64 Hrx5_Ji__JiSxChy__JiWxTra__ToSte(HriKx_v* ctx, u64 verb, u32 type, const ToVy* r0, const ToVy* r1,
                                             const ToVy* r2, const ToVy* r3);
// Binds a work plan's arguments (mode = flags & 3) and dispatches its operation.
ORV_API u64 Hrx5_Ji__JiWxTra__KiPy(HriKx_v* ctx, const Hrz5_Ki__WzSz_t* plan);
// The same between operations (4,4) and (4,6); the current slot afterwards is
// the slot before the first one pushed inside.
ORV_API void Hrx5_Ji__JiWxTra__KiPy__JzNzMu(HriKx_v* ctx, const Hrz5_Ki__WzSz_t* plan);
ORV_API void Hrx5_Ji__JiWxTra__JzNzMu(HriKx_v* ctx, u32 row, u32 column);
// Row check: 0 -> 0, 1 to 73 -> 1, larger: fatal.
ORV_API i32 Hrx5_Ji__JiWxGri(HriKx_v* ctx, u32 row);
// The error convention: status := code, current slot := 0, run (4,1).
ORV_API void Hrx5_Ji__ErrorVerb(HriKx_v* ctx, i32 status);
// The error operation (4,1): one log line; keeps the status, pushes nothing.
ORV_API u64 JiWx__SyTz3__Hri__Hri1_Sz__ErrorVerb(HriKx_v* ctx);
// The check of an operation address read from a stored record or plan: 1 for
// row 0 (no operation) or a filled cell; else one line "JiWx_x%X_x%X not in
// the table" and 0. No status: the caller decides what a bad address means.
ORV_API u32 Hrx5_Ji__VerbTable__Ho_q(HriKx_v* ctx, u32 row, u32 column);
// The start's table check: one log line per empty cell among the packed
// addresses, then the "!-CODE TODO-!" report naming the first; 0 when all
// cells hold handlers.
ORV_API i32 Hrx5_Ji__VerbTable__Gri(HriKx_v* ctx, const u64* verbs, u32 count);

// Run-time module counter.
ORV_API void* Hrx5_Ji__JiSwiGryJiKo__Cha__KoVy_p(void);
ORV_API void Hrx5_Ji__JiSwiGryJiKo__Chi(void);
ORV_API void Hrx5_Ji__JiSwiGryJiKo__TaKriYa(void);
ORV_API void Hrx5_Ji__JiSwiGryJiKo__TaKriYi(void);

// The Organize group's life-cycle hooks: nothing to do.
ORV_API void Hrx__SyBri__Ya(HriKx_v* ctx);
ORV_API void Hrx__SyBri__Yi(HriKx_v* ctx);
ORV_API u64 Hrx__SyBri__YoMo(HriKx_v* ctx);
ORV_API u64 Hrx__SyBri__YoMu(HriKx_v* ctx);
