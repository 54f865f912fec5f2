// The attic build entry: package 6 made with its skeleton, the nine category
// builders in step order, the package saved. A builder that leaves a status
// ends the build with the report naming it, before anything is saved: a half
// built attic never reaches its file.
#include "AtticSupport.h"
#include "Dumps.h"
#include "Hrx2_Tz.h"
#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

namespace {

struct Builder {
  void (*Run)(HriKx_v* ctx);
  const char* Name;
  const char* Source;
};
#define DXDI_BUILDER(fn, source) {fn, #fn, source}
constexpr Builder kBuilders[] = {
    DXDI_BUILDER(JiKwz_Ha__Hrx2_Tz__TxKu_Cha15__BriGro, "Hrx2_Tz__TxKu_Cha15__BriGro"),
    DXDI_BUILDER(JiKwz_Ha__Hrx2_Tz__TxKu_Cha16__GeDx, "Hrx2_Tz__TxKu_Cha16__GeDx"),
    DXDI_BUILDER(JiKwz_Ha__Hrx2_Tz__TxKu_Cha17__JaPo, "Hrx2_Tz__TxKu_Cha17__JaPo"),
    DXDI_BUILDER(JiKwz_Ha__Hrx2_Tz__TxKu_Cha18__Jo, "Hrx2_Tz__TxKu_Cha18__Jo"),
    DXDI_BUILDER(JiKwz_Ha__Hrx2_Tz__TxKu_Cha19__JaTry, "Hrx2_Tz__TxKu_Cha19__JaTry"),
    DXDI_BUILDER(JiKwz_Ha__Hrx2_Tz__TxKu_Cha20__SaVx, "Hrx2_Tz__TxKu_Cha20__SaVx"),
    DXDI_BUILDER(JiKwz_Ha__Hrx2_Tz__TxKu_Cha21__SaVy, "Hrx2_Tz__TxKu_Cha21__SaVy"),
    DXDI_BUILDER(JiKwz_Ha__Hrx2_Tz__TxKu_Cha22__Je, "Hrx2_Tz__TxKu_Cha22__Je"),
    DXDI_BUILDER(JiKwz_Ha__Hrx2_Tz__TxKu_Cha23__Ju, "Hrx2_Tz__TxKu_Cha23__Ju"),
};
#undef DXDI_BUILDER

constexpr u32 kDurationLog = 82, kMadeLog = 86;

}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxDi__Trz(HriKx_v* ctx) {
  const f64 start = SyKi_l.MoDz->SinceStart();
  // The create and save operations work on the editor's package.
  if (Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx)) editor->Stamp = TxVx_Make(TXKU_ATTIC, 0) | TXKU_VERSION;
  if (Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_CREATE.Row, HRX2_CELL_CREATE.Column, TXKU_ATTIC) != 0)
    return (u64)ctx->Status;
  for (const Builder& b : kBuilders) {
    b.Run(ctx);
    if (ctx->Status != 0) {
      Hrz4_Bu__UnexpectedErrorAs(ctx, 87, 15, "HriKx_v->Status", "KrzZe", "Ho_k", ctx->Status, 0, b.Name, b.Source,
                                 __LINE__);
      return (u64)ctx->Status;
    }
  }
  Hrx2_Tz__TxKu__JiWx(ctx, HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, TXKU_ATTIC);
  SmaGiWy(ctx, kDurationLog, 1, "Made New Attic Duration:", SyKi_l.MoDz->SinceStart() - start);
  ORV_LOG(ctx, kMadeLog, "LAUNCH_SERV: Made New Attic");
  return (u64)ctx->Status;
}
