// The placeholder families: each member keeps its name and cell and writes
// its one execution-log line; nothing else changes.
#include "Handlers.h"
#include "Hra7_Ta.h"
#include "Hrz5_Ki.h"
#include "Dumps.h"

namespace {

// Shared body of the twenty forwarding members below, so a change to the text or the log number
// 209 reaches all of them at once. The text is the same for each and does not say which member
// ran.
u64 WorkToDo(HriKx_v* ctx) {
  SmaJiWxFe(ctx, 209, "WORK_TODO");
  return 0;
}

}  // namespace

// Each member stays a function of its own, so one can get a real body by replacing its forward
// alone, without touching the others.
u64 JiWx__KyTru__JoTrz(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__DiHa__JoDi_Eval(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__ToJe__Bri(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__ToJe__Keyval_Cha(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__ToJe__Tuple_Cha(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__YzBre__JoDz_Breed(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__YzBre__JoDz_Term(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__YzBre__JoDz_Diagnose(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__YzBre__JoDz_Prescribe(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__GwiTrz__JoDi_Rec(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__PeTrz__Cfg_Song(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__PeTrz__HruJaPe__GeChy(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__PeTrz__HruJaPe__GyChy(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__PeTrz__HruJaPe__GoChy(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__PeTrz__HruJaPe__YzYu(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__PeTrz__HruJaPe__ToDa(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__WaTrz__Form_CSG(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__CheSme__Port_Rcv(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__CheSme__Port_Snd(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__JoSz__JeFaSz(HriKx_v* ctx) { return WorkToDo(ctx); }

// Unlike the forwarding members, this one hands the work to a clear routine and answers 0 whatever
// that call did.
u64 JiWx__CheSme__KeHrzBu__SyKwi_KeKri__Clear(HriKx_v* ctx) {
  Hra7_Ta__KeKri__Clear_Yz_wq(ctx, 0, 0);
  return 0;
}

u64 JiWx__TxDry__VaBry(HriKx_v* ctx) {
  ORV_LOG(ctx, 209, "NAME FORMULA");
  return 0;
}

// The unsigned factor makes overflow wrap by definition: 4,294,968 gives 4,294,968,000 -
// 4,294,967,296 = 704.
u32 ExternModule__TstFn_wu(u32 value) { return value * 1000u; }
