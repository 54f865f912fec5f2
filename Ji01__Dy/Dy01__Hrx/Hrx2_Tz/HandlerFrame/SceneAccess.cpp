// The one way into the scene record. Only the held record's own bodies are
// handed out: a body of another record would be written outside its gate.
#include "SceneAccess.h"

#include "Hrx1_To.h"

namespace jiwx_scene {

namespace {

constexpr u32 kListEnd = 0xFFFF;
constexpr u32 kLinkNext = 2;  // the u16 next index within a list link record

}  // namespace

Hri1_Sz__WzSx_t* Situation(HriKx_v* ctx) {
  if (!ctx->Mind) return nullptr;
  const u64 s = ctx->Mind->Situation;
  if (RefCollection(s) == 0) return nullptr;
  return (Hri1_Sz__WzSx_t*)Jx_Te__JxKz_p(ctx, RefCollection(s), RefIndex(s), 1);
}

bool Open(HriKx_v* ctx, Scene* s, u32 id, u32 gate, u32 exclusive) {
  s->Id = id;
  s->Gate = gate;
  s->Exclusive = exclusive;
  s->Header = nullptr;
  s->Record = exclusive ? Hrz_YxTo__Ya__TxKo__Chy_p(ctx, gate, kLane, id, 3)
                        : Hrz_YxTo__Ya__TxKo__My_pk(ctx, gate, kLane, id, 3);
  return s->Record != nullptr;
}

bool Enter(HriKx_v* ctx, Scene* s) {
  if (Hri1_Sz__WzSx_t* sx = Situation(ctx)) sx->SceneRef = Ref(JIWX_SPACE_TIME, 0);
  if (!Open(ctx, s, JIWX_SPACE_TIME, kGate, 1)) return false;
  KuTi* headers = TxKo_KuTi(s->Record, kHeaderBlock);
  if (headers->ElementSize >= sizeof(Hro2_Wy__SceneHeader) && headers->Most > 0)
    s->Header = (u8*)KuTi__TiYy__Frz_p(ctx, headers, s->Id, kHeaderKind, 0, 1);
  return true;
}

void Close(HriKx_v* ctx, Scene* s) {
  if (!s->Record) return;
  JiWx__Close(ctx, s->Gate, s->Exclusive);
  s->Record = nullptr;
  s->Header = nullptr;
}

u8* Body(HriKx_v* ctx, const Scene& s, u64 reference, u32 touch) {
  if (!s.Record || RefCollection(reference) != s.Id) return nullptr;
  KuTi* bodies = TxKo_KuTi(s.Record, kBodyBlock);
  if (bodies->ElementSize < sizeof(Hro2_Wy__MovingBody)) return nullptr;
  return (u8*)KuTi__TiYy__Frz_p(ctx, bodies, s.Id, kBodyKind, RefIndex(reference), touch);
}

u32 NextBody(const Scene& s, const u8* row) {
  const KuTi* bodies = TxKo_KuTi(s.Record, kBodyBlock);
  const u32 link = bodies->TuKz__Ge_su;
  if (link == 0 || link + kLinkNext + 2 > bodies->ElementSize) return kListEnd;
  u16 next;
  memcpy(&next, row + link + kLinkNext, 2);
  return next;
}

}  // namespace jiwx_scene
