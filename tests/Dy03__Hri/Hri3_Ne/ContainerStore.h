// The container services' test store: the handlers' store with the container
// state, the pointer tool row, the host session, one screen bound to a
// channel, and an art bank of 240-type instances with tree nodes.
#pragma once

#include <string.h>

#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "HostBox.h"
#include "Hri3_Ne.h"
#include "Hry0_Bri.h"
#include "Hrx0_Ta.h"

namespace orvanta_test {

class ContainerStore : public HandlerStore {
 protected:
  static constexpr u32 kBank = TXKU_ATTIC_BASE | 30;     // the screen's art bank
  static constexpr u32 kChannels = TXKU_STUDY_BASE | 121;
  static constexpr u32 kNode = sizeof(ArtInstance);       // tree node behind the instance
  static constexpr u32 kBankRows = 64;

  ContainerState* State = nullptr;
  u8* Tool = nullptr;
  u8* Screen = nullptr;
  u8* Channel = nullptr;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    State = (ContainerState*)Rows(HRI3_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
    Tool = Rows(HRI3_POINTER_TOOL, 52);
    ((SyKwi__Smz_t*)Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t)))->CurrentScreen = 1;
    Screen = Rows(JIWX_SCREENS, sizeof(Hra5_Ka__MxPo_t), 2, JIWX_SCREEN) + sizeof(Hra5_Ka__MxPo_t);
    Channel = Rows(kChannels, 48, 4, 380);
    SetU64(Screen, offsetof(Hra5_Ka__MxPo_t, Display.Channel), Hrx0_Ta__ElementRefMake(kChannels, 0));
    MakeBank(kBank, kBankRows);
    ASSERT_TRUE(State && Tool && Screen && Channel);
    ClearLog();
  }

  // An art bank (or template collection) of `rows` instances with nodes.
  JxKo__Ti_t* MakeBank(u32 id, u32 rows, u32 count = ~0u) {
    JxKo__Ti_t* jx = MakeCollection(TxVx_Package(id), TxVx_Index(id), ART_INSTANCE_TYPE, kNode + 32, rows, 0);
    if (!jx) return nullptr;
    jx->JxKz_KuTi.NodeOffset = kNode;
    memset(jx->JxKz_KuTi.Data, 0, (u64)(kNode + 32) * rows);
    if (count != ~0u) jx->JxKz_KuTi.Fo = count;
    return jx;
  }
  ArtInstance* Art(u32 id, u32 i) {
    return (ArtInstance*)(Collection(TxVx_Package(id), TxVx_Index(id))->JxKz_KuTi.Data + (u64)(kNode + 32) * i);
  }
  static constexpr u64 Ref(u32 id, u32 i) { return Hrx0_Ta__ElementRefMake(id, i); }
  static void SetU64(u8* p, u32 at, u64 v) { memcpy(p + at, &v, 8); }
  u16 ToolMode() const {
    u16 m;
    memcpy(&m, Tool + HRI3_POINTER_TOOL_AT, 2);
    return m;
  }
  // The view pair the screen binding was handed, read back from the fourth
  // source it wrote into channel 0 (element 169 + mode of the broadcast
  // bank); 0 when it was not called.
  u64 Bound() {
    u64 source;
    memcpy(&source, Channel + 40, 8);
    if ((u32)(source >> 32) != HRY5_BROADCAST_BANK) return 0;
    return (u64)((u32)source - 169) << 32 | 0xFFFFFFFF;
  }
  const Hri1_Sz__WzSx_t* Situation() {
    const u64 s = B->Mind->Situation;
    return (const Hri1_Sz__WzSx_t*)(Collection(1, TxVx_Index((u32)(s >> 32)))->JxKz_KuTi.Data +
                                    sizeof(Hri1_Sz__WzSx_t) * (u32)s);
  }
};

}  // namespace orvanta_test
