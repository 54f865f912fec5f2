// The study store's build: the package made current with its fifteen
// standard collections, the fifteen category builders in their order, then
// the save. The order of the steps is part of the store's format: every
// collection index, and every fixed reference into the store, follows from it.
//
// A builder that leaves a status ends the build with the report naming it,
// before anything is saved: a half-built study never reaches the disk, and
// the next start builds it again.
#include "Dumps.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TxKu04__DxSa_SELF.h"

#define KRI_STEP(f) {#f, f}
const KriChe__DxSa__Step KriChe__DxSa__Steps[15] = {
    KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha00__TriKri), KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha01__BriDz_Sz),
    KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha02__SuHre),  KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha03__SuTy),
    KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha04__SuWa),   KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha05__SuHru),
    KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha06__SuHry),  KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri),
    KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha08__NeKy),   KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha09__MoSz),
    KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha10__KeKri),  KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha11__JeDo),
    KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha12__KuRi),   KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha13__HraSu),
    KRI_STEP(JiKwz_Ha__Hrx2_Tz__TxKu_Cha14__DruSmz),
};
#undef KRI_STEP

namespace {

constexpr char kEntry[] = "JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz";
constexpr char kSource[] = "Hrx2_Tz__TxKu04__DxSa";

f64 SinceStart() { return SyKi_l.MoDz ? SyKi_l.MoDz->SinceStart() : 0.0; }

}  // namespace

i32 KriChe__DxSa__Build(HriKx_v* ctx, const KriChe__DxSa__Step* steps, u32 count) {
  const f64 start = SinceStart();
  if (Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_CREATE.Row, HRX2_CELL_CREATE.Column, TXKU_STUDY) != 0) return ctx->Status;
  for (u32 i = 0; i < count; ++i) {
    steps[i].Run(ctx);
    if (ctx->Status != 0)
      Hrz4_Bu__UnexpectedErrorAs(ctx, 87, 15, steps[i].Name, "KrzZe", "Ho_k", ctx->Status, 0, kEntry, kSource,
                                 __LINE__);
  }
  if (Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, TXKU_STUDY) != 0) return ctx->Status;
  if (SyKi_l.MoDz) {
    SmaGiWy(ctx, 82, 1, "Made New Study Duration:", SinceStart() - start);
    ORV_LOG(ctx, 86, "LAUNCH_SERV: Made New Study");
  }
  return 0;
}

u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz(HriKx_v* ctx) {
  return (u64)KriChe__DxSa__Build(ctx, KriChe__DxSa__Steps, 15);
}
