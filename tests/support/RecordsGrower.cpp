#include "RecordsGrower.h"

#include "Hrz0_Yx.h"
#include "RecordStore.h"

namespace orvanta_test {

RecordsGrower::RecordsGrower(u32 package, u32 growths) : Package(package) {
  Hri1_Sz__HriKx__Ya(&Brain, 3);
  Thread = std::thread([this, growths] { Run(growths); });
}

RecordsGrower::~RecordsGrower() { Join(); }

void RecordsGrower::Join() {
  if (!Thread.joinable()) return;
  // A step never reached (the code under test failed before it) still lets
  // the grower end: the join waits on nothing only a success would bring.
  Reached = true;
  Reached.notify_all();
  Thread.join();
  Hri1_Sz__HriKx__Yi(&Brain);
}

void RecordsGrower::Run(u32 growths) {
  Reached.wait(false);
  const u32 one = TxVx_Make(Package, 1);
  for (u32 round = 0; round < growths; ++round) {
    JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C0, 1, one, 0);
    if (!r) break;
    KuTi* d = &r->JxKz_KuTi;
    const KuTi__Pair pair{one, Tx_TiJy__JxKz_k};
    Result = KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, d, d->HrxKuHi + 4, &pair);
    Grown = __atomic_load_n(&d->Data, __ATOMIC_ACQUIRE);
    Hrz_YxTo__Yi__Chy(&Brain, YXTO_C0);
    if (Result) break;
  }
  Done = true;
}

void RecordsGrower::AtStep() {
  Reached = true;
  Reached.notify_all();
  for (;;) {
    const JxKo__Ti_t* one = Hrx2_Tz__Jx_p(Package, 1);
    if (Done.load() || (one && __atomic_load_n(&one->Gate.WritersWaiting, __ATOMIC_ACQUIRE) != 0)) return;
    std::this_thread::yield();
  }
}

}  // namespace orvanta_test
