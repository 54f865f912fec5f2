// The scene-body reset. The scene record is stored data: its body chain is
// bounded by the body block's own element count, never by the count the
// header stores (a chain that loops under a large stored count would hold
// the frame), and every index is checked against its block before it is
// used.
#include <string.h>

#include "HandlerFrame.h"
#include "Hro2_Wy.h"
#include "Hry2_Wy.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kLogScene = 455;
constexpr u32 kChainEnd = 0xFFFF;
u32 SaidCycle;

}  // namespace

void Hry2_Wy__WxHri__VzTi_Ye(HriKx_v* ctx, u64 scene) {
  const u32 id = (u32)(scene >> 32), index = (u32)scene;
  JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jo__Jx, id, 3);
  if (!r) return;
  KuTi* scenes = TxKo_KuTi(r, 1);
  KuTi* bodies = TxKo_KuTi(r, 2);
  u8* header = nullptr;
  if (scenes->ElementSize >= sizeof(Hro2_Wy__SceneHeader) && index < scenes->Most)
    header = (u8*)KuTi__TiYy__Frz_p(ctx, scenes, id, Tx_TiJy__JoDi_k, index, 1);
  if (!header) {
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
    return;
  }
  u32 table;
  memcpy(&table, header + HRY2_WY_BODY_STATES_AT, 4);
  if (table == 0) {
    table = HRY2_WY_BODY_STATES;
    memcpy(header + HRY2_WY_BODY_STATES_AT, &table, 4);
  }
  const auto* h = (const Hro2_Wy__SceneHeader*)header;
  const u32 count = h->ThingCount;
  const u32 link = bodies->TuKz__Ge_su + 2u;
  // Past as many steps as the block has bodies, some body came twice.
  const u32 most = bodies->Most;
  u32 b = h->FirstThing, steps = 0;
  while (b != kChainEnd && b < most && bodies->ElementSize >= link + 2) {
    if (steps++ == most) {
      if (__atomic_exchange_n(&SaidCycle, 1u, __ATOMIC_ACQ_REL) == 0)
        ORV_LOG(ctx, kLogScene, "Scene Tx%X_%u: its body chain does not end within its %u bodies", id, index, most);
      break;
    }
    const u8* body = (const u8*)KuTi__TiYy__Frz_p(ctx, bodies, id, Tx_TiJy__JoDz_k, b, 0);
    if (!body) break;
    if (u8* row = JiWx__Row(ctx, YXTO_C2, 1, table, 3, b, sizeof(Hry2_Wy__BodyState), 1)) {
      const Hry2_Wy__BodyState state{{1.0f, 1.0f}, 1.0f, b < count ? b : 0};
      memcpy(row, &state, sizeof state);
      JiWx__Close(ctx, YXTO_C2, 1);
    }
    u16 next;
    memcpy(&next, body + link, 2);
    b = next;
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
}
