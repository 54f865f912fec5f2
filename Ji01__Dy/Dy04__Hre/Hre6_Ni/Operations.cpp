// The build runs and the dictionary import as operations: a work plan or a
// menu reaches them through the operation table like any other handler. Each
// reports through its own log lines (and fatal reports); the operation itself
// has no result to give.
#include "Hre6_Ni.h"

u64 JiWx__SyTz4__Hre__Hre6_Ni__BryFy__TxCho(HriKx_v* ctx) {
  KriChe__JuTrz02__BryFy__TxCho__Hrx2_Tz__SyFz__Cha(ctx);
  return 0;
}

u64 JiWx__SyTz4__Hre__Hre6_Ni__BryFy__SaCha(HriKx_v* ctx) {
  KriChe__JuTrz03__BryFy__SaCha__Hrx2_Tz__SyFz__Cha(ctx);
  return 0;
}

u64 JiWx__SyTz4__Hre__Hre6_Ni__BryFy__Sme(HriKx_v* ctx) {
  KriChe__JuTrz04__BryFy__Sme__Hrx2_Tz__SyFz__Cha(ctx);
  return 0;
}

u64 JiWx__SyTz4__Hre__Hre6_Ni__HraKu__Dict(HriKx_v* ctx) {
  KriChe__JuTrz__HraKu__Dict__Hrx2_Tz__SyFz__Cha(ctx);
  return 0;
}
